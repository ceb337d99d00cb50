// `course package web` as an author meets it: the folder it writes from a web runtime and
// a course, and its refusals (no runtime where it is named, a course file outside the
// course's folder).
// The page itself is tested in real browsers (tests/browser/web).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/web_package.h"
#include "tests/support/course_process.h"

namespace {

namespace fs = std::filesystem;
using course::testing::copyDemoPackage;
using course::testing::CourseLimits;
using course::testing::fakeRuntime;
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

    for (const char* name : web::kRuntimeFiles) {
        if (std::string(name) != "index.html") {
            EXPECT_EQ(readFile(out / name), std::string("runtime ") + name);
        }
    }
    EXPECT_EQ(readFile(out / "index.html"),
              "<title>Plans &lt;&amp;&gt; &quot;more&quot;</title><h1>Plans &lt;&amp;&gt; "
              "&quot;more&quot;</h1>\n\n<script src=\"page.js\"></script>\n");

    const auto list = nlohmann::json::parse(readFile(out / "course" / "files.json"));
    EXPECT_EQ(list["plan"], "course.toml");
    std::vector<std::string> expected;
    // The build's own files beside the course's are not the course's.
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
        ScratchFolder folder;
        const fs::path package = copyDemoPackage(folder);
        if (c.textOutside) {
            fs::rename(package / "course.txt", folder.path() / "course.txt");
            fs::rename(package / "course.txt.labels.json",
                       folder.path() / "course.txt.labels.json");
            std::string plan = readFile(package / "course.toml");
            plan.replace(plan.find("text = \"course.txt\""), 19, "text = \"../course.txt\"");
            folder.write("package/course.toml", plan);
        }
        std::vector<std::string> arguments = {"package", "web"};
        if (c.runtimeGiven)
            arguments.insert(arguments.end(), {"--runtime", fakeRuntime(folder).string()});
        arguments.insert(arguments.end(), {package.string(), (folder.path() / "site").string()});
        CourseLimits limits;
        limits.environment["COURSE_WEB_RUNTIME"] = (folder.path() / "nothing here").string();
        const auto result = runCourse(arguments, folder.path(), limits);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_FALSE(fs::exists(folder.path() / "site" / "index.html"));
    }
}

}  // namespace
