// `course package web` as an author meets it: the folder it writes from a web runtime and
// a course (the files the plan uses, nothing else), written whole or not at all, and its
// refusals (no runtime where it is named, a course file outside the course's folder, an
// output folder that lies in the course or holds it).
// The page itself is tested in real browsers (tests/browser/web).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "packaging/web_package.h"
#include "tests/support/course_process.h"
#include "tools/picture_png.h"

namespace {

namespace fs = std::filesystem;
using course::testing::copyDemoPackage;
using course::testing::CourseLimits;
using course::testing::CourseResult;
using course::testing::fakeRuntime;
using course::testing::filesUnder;
using course::testing::readFile;
using course::testing::runCourse;
using course::testing::ScratchFolder;

TEST(PackageWebTest, WritesThePageTheProgramAndEveryCourseFileWithTheirList) {
    ScratchFolder folder;
    const fs::path package = copyDemoPackage(folder);
    // A title that must not break the page's markup.
    std::string plan = readFile(package / "course.toml");
    const std::string title = "title = \"Customer Planning\"";
    ASSERT_NE(plan.find(title), std::string::npos);
    plan.replace(plan.find(title), title.size(), "title = \"Plans <&> \\\"more\\\"\"");
    folder.write("package/course.toml", plan);
    const fs::path out = folder.path() / "site";

    const auto result = runCourse({"package", "web", "--runtime", fakeRuntime(folder).string(),
                                   package.string(), out.string()},
                                  folder.path());
    ASSERT_EQ(result.status, 0) << result.err;

    for (const char* name : packaging::kRuntimeFiles) {
        if (std::string(name) != "index.html") {
            EXPECT_EQ(readFile(out / name), std::string("runtime ") + name);
        }
    }
    EXPECT_EQ(readFile(out / "index.html"),
              "<title>Plans &lt;&amp;&gt; &quot;more&quot;</title><link rel=\"manifest\" "
              "href=\"app.webmanifest\"><h1>Plans &lt;&amp;&gt; "
              "&quot;more&quot;</h1>\n\n<script src=\"page.js\"></script>\n");

    const auto list = nlohmann::json::parse(readFile(out / "course" / "files.json"));
    EXPECT_EQ(list["plan"], "course.toml");
    std::vector<std::string> expected;
    // The build's own files beside the course's are not the course's. Every picture of the
    // demo is loaded by some step.
    for (const fs::directory_entry& entry : fs::directory_iterator(package)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".SCR" || name.starts_with("course."))
            expected.push_back(name);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(list["files"].get<std::vector<std::string>>(), expected);
    for (const std::string& name : expected) {
        EXPECT_EQ(readFile(out / "course" / name), readFile(package / name)) << name;
        // The page checks each file it fetches against the size packaged.
        EXPECT_EQ(list["sizes"][name], fs::file_size(package / name)) << name;
    }
}

// The package is an installable web app: a manifest with the course's title and icons
// drawn from its logo, and a service worker that keeps every file of the package and
// whose version changes with any of them.
TEST(PackageWebTest, IsAnInstallableAppWhoseWorkerKeepsEveryFile) {
    ScratchFolder folder;
    const fs::path package = copyDemoPackage(folder);
    const fs::path runtime = fakeRuntime(folder);
    const auto packageInto = [&](const fs::path& out) {
        const auto result = runCourse(
            {"package", "web", "--runtime", runtime.string(), package.string(), out.string()},
            folder.path());
        ASSERT_EQ(result.status, 0) << result.err;
    };
    const fs::path out = folder.path() / "site";
    packageInto(out);

    const auto manifest = nlohmann::json::parse(readFile(out / "app.webmanifest"));
    EXPECT_EQ(manifest["name"], "Customer Planning");
    EXPECT_EQ(manifest["display"], "standalone");
    for (const auto& icon : manifest["icons"]) {
        const std::string png = readFile(out / icon["src"].get<std::string>());
        ASSERT_GT(png.size(), 24u);
        EXPECT_EQ(png.substr(1, 3), "PNG");
        // The PNG header's width and height, big-endian, as the manifest gives them.
        const auto word = [&](std::size_t at) {
            return (static_cast<unsigned char>(png[at + 2]) << 8) |
                   static_cast<unsigned char>(png[at + 3]);
        };
        EXPECT_EQ(std::to_string(word(16)) + "x" + std::to_string(word(20)), icon["sizes"]);
    }

    const std::string worker = readFile(out / packaging::kServiceWorker);
    const auto between = [&](const std::string& from, const std::string& to) {
        const std::size_t start = worker.find(from) + from.size();
        return worker.substr(start, worker.find(to, start) - start);
    };
    std::vector<std::string> expected;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(out))
        if (entry.is_regular_file() && entry.path().filename() != packaging::kServiceWorker)
            expected.push_back(fs::relative(entry.path(), out).generic_string());
    std::sort(expected.begin(), expected.end());
    auto listed =
        nlohmann::json::parse(between("const files = ", ";")).get<std::vector<std::string>>();
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, expected);
    const std::string version = between("const version = '", "'");
    EXPECT_EQ(version.size(), 16u) << worker;

    // The same package again has the same version; one changed picture, another.
    packageInto(folder.path() / "again");
    EXPECT_EQ(readFile(folder.path() / "again" / packaging::kServiceWorker), worker);
    std::string picture = readFile(package / "TENT.SCR");
    picture.back() = static_cast<char>(picture.back() ^ 1);
    folder.write("package/TENT.SCR", picture);
    packageInto(out);
    EXPECT_EQ(readFile(out / packaging::kServiceWorker).find(version), std::string::npos);
}

// A course that `course play` would refuse before its first page is not packaged: the
// page cannot run the checker, so the package must not need it.
TEST(PackageWebTest, RefusesACourseThatWouldStopOnItsWayInTheCheckersWords) {
    ScratchFolder folder;
    const fs::path package = copyDemoPackage(folder);
    folder.write("package/BEN1.SCR", "junk");
    const fs::path out = folder.path() / "site";
    const auto result = runCourse({"package", "web", "--runtime", fakeRuntime(folder).string(),
                                   package.string(), out.string()},
                                  folder.path());
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("step t4.benefits (penbenefits), picture BEN1.SCR: picture "),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("1 problem found"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(out)) << result.err;
}

std::vector<std::string> packagedFiles(const fs::path& site) {
    return nlohmann::json::parse(readFile(site / "course" / "files.json"))["files"]
        .get<std::vector<std::string>>();
}

CourseResult packageWeb(const ScratchFolder& folder, const fs::path& course, const fs::path& out,
                        const CourseLimits& limits = {}) {
    return runCourse({"package", "web", "--runtime", (folder.path() / "runtime").string(),
                      course.string(), out.string()},
                     folder.path(), limits);
}

// The demo reads its pictures from its own folder (pictures = "."): a package made there
// before, a picture no step loads and an author's notes are not the course's.
TEST(PackageWebTest, HoldsOnlyWhatThePlanUses) {
    ScratchFolder folder;
    const fs::path package = copyDemoPackage(folder);
    fakeRuntime(folder);
    ASSERT_EQ(packageWeb(folder, package, folder.path() / "clean").status, 0);
    const std::vector<std::string> planned = packagedFiles(folder.path() / "clean");

    fs::copy(folder.path() / "clean", package / "site", fs::copy_options::recursive);
    folder.write("package/UNUSED.SCR", readFile(package / "TENT.SCR"));
    folder.write("package/pictures/TENT.SCR", readFile(package / "TENT.SCR"));
    folder.write("package/notes.txt", "draft");
    const auto result = packageWeb(folder, package, folder.path() / "site");
    ASSERT_EQ(result.status, 0) << result.err;

    EXPECT_EQ(packagedFiles(folder.path() / "site"), planned);
    EXPECT_EQ(filesUnder(folder.path() / "site"), filesUnder(folder.path() / "clean"));
}

// The old package stays as it was until the new one is complete, and then is replaced
// whole: nothing of it is left, and nothing is left beside it.
TEST(PackageWebTest, ReplacesAnEarlierPackageWholeOrNotAtAll) {
    ScratchFolder folder;
    const fs::path package = copyDemoPackage(folder);
    fakeRuntime(folder);
    const fs::path site = folder.path() / "out" / "site";
    ASSERT_EQ(packageWeb(folder, package, site).status, 0);
    folder.write("out/site/left-over.txt", "from an earlier package");
    const auto before = filesUnder(folder.path() / "out");

    // A picture is larger than the file size allowed: the run fails half-way.
    CourseLimits limits;
    limits.fileSizeBytes = 2000;
    const auto failed = packageWeb(folder, package, site, limits);
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(filesUnder(folder.path() / "out"), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path() / "out"), {}), 1);

    const auto replaced = packageWeb(folder, package, site);
    ASSERT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_FALSE(fs::exists(site / "left-over.txt"));
    EXPECT_TRUE(fs::is_regular_file(site / "course" / "files.json"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path() / "out"), {}), 1);
}

// A run killed before its end leaves its temporary folder beside OUTDIR; the next run
// removes it, and leaves alone the folder of a run still going.
TEST(PackageWebTest, RemovesWhatAKilledRunLeftBeside) {
    ScratchFolder folder;
    const fs::path package = copyDemoPackage(folder);
    fakeRuntime(folder);
    // No process has a number past the largest the system gives.
    const long ended = std::stol(readFile("/proc/sys/kernel/pid_max")) + 1;
    const std::string left = "out/.site.new-" + std::to_string(ended) + "-0";
    const std::string running = "out/.site.new-" + std::to_string(::getpid()) + "-0";
    folder.write(left + "/index.html", "half a package");
    folder.write(running + "/index.html", "a package on its way");

    const auto result = packageWeb(folder, package, folder.path() / "out" / "site");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_FALSE(fs::exists(folder.path() / left));
    EXPECT_TRUE(fs::exists(folder.path() / running));
}

// A plan named through a link of another name: the list names the plan the package holds.
TEST(PackageWebTest, APlanThroughALinkIsListedAsThePackageHoldsIt) {
    ScratchFolder folder;
    const fs::path package = copyDemoPackage(folder);
    fs::create_symlink("course.toml", package / "mine.toml");
    const fs::path out = folder.path() / "site";
    const auto result = runCourse({"package", "web", "--runtime", fakeRuntime(folder).string(),
                                   (package / "mine.toml").string(), out.string()},
                                  folder.path());
    ASSERT_EQ(result.status, 0) << result.err;

    const auto list = nlohmann::json::parse(readFile(out / "course" / "files.json"));
    const std::string plan = list["plan"];
    const auto files = list["files"].get<std::vector<std::string>>();
    EXPECT_NE(std::find(files.begin(), files.end(), plan), files.end()) << plan;
    EXPECT_TRUE(fs::is_regular_file(out / "course" / plan)) << plan;
}

// An icon holds the whole logo in its middle, whatever the logo's size: a logo larger than
// that room is shrunk to it, not cut or wrapped onto other rows.
TEST(PackageWebTest, AnIconHoldsALogoOfAnySizeInItsMiddle) {
    struct Case {
        int width;
        int height;
    };
    for (const Case logo : {Case{16, 8}, Case{312, 3}, Case{16, 190}}) {
        SCOPED_TRACE(std::to_string(logo.width) + "x" + std::to_string(logo.height));
        ScratchFolder folder;
        const fs::path package = copyDemoPackage(folder);
        const tools::PixelPicture solid{
            logo.width, logo.height,
            std::vector<std::uint8_t>(static_cast<std::size_t>(logo.width * logo.height), 3)};
        const std::vector<std::uint8_t> bytes = tools::pictureFileBytes(solid);
        folder.write("package/KLGO.SCR", std::string(bytes.begin(), bytes.end()));
        const fs::path out = folder.path() / "site";
        const auto result = runCourse({"package", "web", "--runtime", fakeRuntime(folder).string(),
                                       package.string(), out.string()},
                                      folder.path());
        ASSERT_EQ(result.status, 0) << result.err;

        const tools::PixelPicture icon =
            tools::readPng(out / "icon-192.png", tools::PictureColours{});
        ASSERT_EQ(icon.width, 192);
        // The middle 80%: the room a launcher's rounded corners leave.
        const int first = (192 - 153) / 2;
        int lit = 0;
        int outside = 0;
        for (int y = 0; y < icon.height; ++y) {
            for (int x = 0; x < icon.width; ++x) {
                if (icon.pixels[static_cast<std::size_t>(y * icon.width + x)] == 0)
                    continue;
                ++lit;
                if (x < first || x >= first + 153 || y < first || y >= first + 153)
                    ++outside;
            }
        }
        EXPECT_EQ(outside, 0);
        EXPECT_GT(lit, 0);
    }
}

// A folder whose name only looks like a run's (its number is past any process number) was
// made by no run: the package is written and the folder left alone.
TEST(PackageWebTest, LeavesAFolderNoRunMadeBeside) {
    ScratchFolder folder;
    const fs::path package = copyDemoPackage(folder);
    fakeRuntime(folder);
    const std::string lookalike = "out/.site.new-99999999999999999999-0";
    folder.write(lookalike + "/notes.txt", "the author's own");

    const auto result = packageWeb(folder, package, folder.path() / "out" / "site");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(fs::is_regular_file(folder.path() / "out" / "site" / "index.html"));
    EXPECT_TRUE(fs::exists(folder.path() / lookalike / "notes.txt"));
}

// A package folder that would take in the course, replace it or replace what is not a
// package is refused before anything is written, by where the path leads (links and ".."
// included).
TEST(PackageWebTest, RefusesAnOutputFolderOverTheCourse) {
    struct Case {
        const char* what;
        const char* course;  // under the scratch folder
        const char* out;
        const char* message;
    };
    const Case cases[] = {
        {"a folder in the course", "package", "package/site", "lies in the course's folder"},
        {"the course's own folder", "package", "package", "is the course's folder"},
        {"a folder holding the course", "p4/course", "p4", "holds the course's folder"},
        {"a folder in the course through ..", "package", "package/../package/site",
         "lies in the course's folder"},
        {"a folder in the course through a link", "package", "link/site",
         "lies in the course's folder"},
        {"the web runtime", "package", "runtime", "is the web runtime"},
        {"a folder of other files", "package", "other", "holds files that are not a web package"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        const fs::path package = copyDemoPackage(folder);
        fs::create_directories(folder.path() / "p4");
        fs::copy(package, folder.path() / "p4" / "course", fs::copy_options::recursive);
        fs::create_directory_symlink(package, folder.path() / "link");
        folder.write("other/index.html", "someone else's page");
        fakeRuntime(folder);
        const auto before = filesUnder(folder.path());

        const auto result = packageWeb(folder, folder.path() / c.course, folder.path() / c.out);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(filesUnder(folder.path()), before);
    }
}

TEST(PackageWebTest, RefusesWhatItCannotPackage) {
    struct Case {
        const char* what;
        bool runtimeGiven;
        bool textOutside;
        const char* message;
    };
    const Case cases[] = {
        {"COURSE_WEB_RUNTIME names a folder without a runtime", false, false,
         "nothing here: not a web runtime folder"},
        {"a course text outside the course folder", true, true,
         "text \"../course.txt\": expected a name inside the course folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so the files moved by one case cannot affect another.
        ScratchFolder folder;
        const fs::path package = copyDemoPackage(folder);
        if (c.textOutside) {
            // The text and its labels are moved to where the changed plan will point, so the file
            // does exist and the refusal can only be about its place.
            fs::rename(package / "course.txt", folder.path() / "course.txt");
            fs::rename(package / "course.txt.labels.json",
                       folder.path() / "course.txt.labels.json");
            std::string plan = readFile(package / "course.toml");
            // 19 is the length of the text searched for, quotes included. The package lies one
            // level below the scratch folder, so "../course.txt" is the file just moved.
            plan.replace(plan.find("text = \"course.txt\""), 19, "text = \"../course.txt\"");
            folder.write("package/course.toml", plan);
        }
        std::vector<std::string> arguments = {"package", "web"};
        if (c.runtimeGiven)
            arguments.insert(arguments.end(), {"--runtime", fakeRuntime(folder).string()});
        arguments.insert(arguments.end(), {package.string(), (folder.path() / "site").string()});
        CourseLimits limits;
        // Set for both cases, to a folder that is never created. The first case has no --runtime
        // and must fail on it; the second gives --runtime and must get as far as the complaint
        // about the text.
        limits.environment["COURSE_WEB_RUNTIME"] = (folder.path() / "nothing here").string();
        const auto result = runCourse(arguments, folder.path(), limits);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        // A refusal must not leave a page behind that looks like a finished package.
        EXPECT_FALSE(fs::exists(folder.path() / "site" / "index.html"));
    }
}

}  // namespace
