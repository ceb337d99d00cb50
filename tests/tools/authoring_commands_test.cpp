// The authoring commands as an author runs them: course text build and dump, picture
// import, export and info, and course check on a course folder (exit status 0 only for a
// clean course; the demo course checks clean).
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/course_process.h"
#include "tools/picture_png.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

using course::testing::CourseResult;
using course::testing::readFile;

// The command's status and what it printed, stdout then stderr.
struct AuthoringRun {
    int status;
    std::string output;
};

AuthoringRun course(const std::vector<std::string>& arguments, const fs::path& folder) {
    const CourseResult result = course::testing::runCourse(arguments, folder);
    // The two streams are joined so that a test can match a message without knowing which stream
    // carried it. An exact comparison of the output therefore also fails on stray error text.
    return {result.status, result.out + result.err};
}

// A one-step course over course.txt, whose step "page" is the first, menu and closing
// step; `step` is the rest of the step's keys.
std::string onePagePlan(const std::string& module, const std::string& step = "") {
    // The [[step]] table comes last, so keys passed in `step`, or appended to the file later,
    // belong to that step until another table header is written. textFirst is a label name, which
    // the built text has to define.
    return "[course]\n"
           "id = \"fixture\"\n"
           "title = \"Fixture\"\n"
           "text = \"course.txt\"\n"
           "pictures = \".\"\n"
           "first = \"page\"\n"
           "menu = \"page\"\n"
           "closing = \"page\"\n"
           "\n"
           "[[step]]\n"
           "id = \"page\"\n"
           "module = \"" +
           module + "\"\n" + "textFirst = \"page\"\n" + step;
}

// SetUp writes the plan and the pictures but no course text, so a test calls writeText before it
// runs the check.
class CourseCheckCommand : public ::testing::Test {
  protected:
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path folder =
        fs::temp_directory_path() / ("course_check_command_" + std::to_string(getpid()));

    void SetUp() override {
        fs::create_directories(folder);
        std::ofstream(folder / "course.toml") << onePagePlan("penbenefits");
        // The pixel list has one entry per pixel, row after row: 8 x 4 = 32 entries, all colour 2.
        const tools::PixelPicture picture{8, 4, std::vector<std::uint8_t>(32, 2)};
        const std::vector<std::uint8_t> bytes = tools::pictureFileBytes(picture);
        for (const char* name : {"BPEN.SCR", "BEN1.SCR", "BEN2.SCR", "BEN3.SCR", "BEN4.SCR"}) {
            // The stream is a temporary, so the file is flushed and closed at the end of the
            // statement, before the command reads it.
            std::ofstream(folder / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
    }
    void TearDown() override { fs::remove_all(folder); }

    // Builds a one-record course.txt under the label "page", which the plan's textFirst refers to.
    // A failed ASSERT here returns from this helper alone; the calling test still runs on and
    // reports its own failures too.
    void writeText(const std::string& line) {
        std::ofstream(folder / "course.src") << "@label page\n" << line << "\n";
        const AuthoringRun built = course(
            {"text", "build", (folder / "course.src").string(), (folder / "course.txt").string()},
            folder);
        ASSERT_EQ(built.status, 0) << built.output;
    }
};

TEST_F(CourseCheckCommand, CleanCourseExitsWithZero) {
    // These 12 characters stay within the 21 that the module shows as its text line.
    writeText("The benefits");
    const AuthoringRun result = course({"check", folder.string()}, folder);
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_THAT(result.output, HasSubstr("1 steps checked, no problems"));
}

TEST_F(CourseCheckCommand, FaultsArePrintedAndTheExitStatusIsOne) {
    // The line has 32 characters. Character 21 is the first "l" of "all", so the reported
    // remainder starts at the second "l" and is 11 characters long, 22 to 32.
    writeText("The benefits of it all, and more");
    fs::remove(folder / "BEN3.SCR");
    // The plan file itself is named here, where other tests name its folder; the command takes
    // either.
    const AuthoringRun result = course({"check", (folder / "course.toml").string()}, folder);
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.output, HasSubstr("course.toml: step page (penbenefits), picture BEN3.SCR: "
                                         "there is no such file"));
    EXPECT_THAT(result.output,
                HasSubstr("step page (penbenefits), record 1: characters 22-32 \"l, and more\" lie "
                          "past the characters 1-21 shown as the text line"));
    // Both faults are counted, which shows that the check goes on after the first one it finds.
    EXPECT_THAT(result.output, HasSubstr("2 problems found"));
}

TEST_F(CourseCheckCommand, PlanThatThePlayerRefusesIsAnError) {
    writeText("The benefits");
    // Appended at the end of the plan, this key lands in the [[step]] table. It gives a number
    // where the sign-on plan further down gives a list of strings.
    std::ofstream(folder / "course.toml", std::ios::app) << "params = 3\n";
    const AuthoringRun result = course({"check", folder.string()}, folder);
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.output, HasSubstr("course.toml"));
}

// The driver puts the plan's every-step values over its own before each step, so a
// nextProgram in [state] is what every step's module hands control to.
TEST_F(CourseCheckCommand, NextProgramOfThePlanIsWhatTheModulesHandOffTo) {
    writeText("The benefits");
    // The [state] header closes the step's table; without it nextProgram would be read as a key of
    // the step.
    std::ofstream(folder / "course.toml", std::ios::app)
        << "\n[state]\nnextProgram = \"topicmenu\"\n";
    const AuthoringRun result = course({"check", folder.string()}, folder);
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_THAT(result.output, HasSubstr("step page (penbenefits), nextProgram: the module hands "
                                         "control to \"topicmenu\""));
}

// A closing sign-on page on the last row, whose one line holds a text the driver writes
// there: the line fits with a short guess of the text ("0 of 0", "none") but not with what
// the driver writes, so its wrap runs below the screen.
class ClosingPageCheck : public CourseCheckCommand,
                         public ::testing::WithParamInterface<std::string> {};

TEST_P(ClosingPageCheck, TheDriversQuizTextsAreLaidOutAtTheirLongest) {
    writeText(GetParam());
    // Opened without the append flag, this replaces the penbenefits plan from SetUp. The page
    // starts on row 25, so a single wrapped line is enough to reach row 26.
    std::ofstream(folder / "course.toml")
        << onePagePlan("signon",
                       "textLast = \"page\"\n"
                       "params = [\"\", \"\", \"25\", \"1\", \"\", \"ALL\", \"1\", \"WW\"]\n");
    // The signon module's picture is CHNK.SCR, which SetUp does not write. A missing picture would
    // be a finding of its own and spoil the count of one problem.
    fs::copy_file(folder / "BEN1.SCR", folder / "CHNK.SCR");
    const AuthoringRun result = course({"check", folder.string()}, folder);
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_THAT(result.output,
                HasSubstr("step page (signon), record 1: the rest of the page's last line would be "
                          "written on row 26"));
    EXPECT_THAT(result.output, HasSubstr("1 problem found"));
}

// With "0 of 0" for &5 the first line is 17 characters long, and with "none" for &6 the second is
// 34, so short guesses would hide the overflow.
INSTANTIATE_TEST_SUITE_P(QuizTexts, ClosingPageCheck,
                         ::testing::Values("  So far: &5.", "  The answers you got right: &6."));

class AuthoringCommand : public ::testing::Test {
  protected:
    fs::path folder = fs::temp_directory_path() / ("authoring_command_" + std::to_string(getpid()));
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }

    std::string path(const std::string& name) const { return (folder / name).string(); }
    AuthoringRun run(const std::vector<std::string>& arguments) const {
        return course(arguments, folder);
    }
};

TEST_F(AuthoringCommand, TextDumpGivesASourceThatBuildsTheSameRecordsAndLabels) {
    std::ofstream(folder / "a.src") << "@label title\n{s2}Welcome{s3}, &9\n@# a comment\n\n"
                                       "@label end\n>{{x}} ╔═╗ {c1}{x01}\n";
    ASSERT_EQ(run({"text", "build", path("a.src"), path("a.txt")}).status, 0);
    // Three records of 40 bytes make 120: the welcome line, the empty line and the line after
    // "end". The @label lines and the @# comment add no record.
    EXPECT_EQ(fs::file_size(folder / "a.txt"), 3u * 40u);

    const AuthoringRun dump = run({"text", "dump", path("a.txt")});
    ASSERT_EQ(dump.status, 0) << dump.output;
    // The comment is gone from the dump, so the round trip is judged on the built files and not on
    // the source text.
    EXPECT_EQ(dump.output,
              "@label title\n{s2}Welcome{s3}, &9\n\n@label end\n>{{x}} ╔═╗ {c1}{x01}\n");
    std::ofstream(folder / "b.src") << dump.output;
    ASSERT_EQ(run({"text", "build", path("b.src"), path("b.txt")}).status, 0);
    EXPECT_EQ(readFile(folder / "b.txt"), readFile(folder / "a.txt"));
    // Labels are kept in a file beside the records, so equal records alone would not prove that
    // they survived.
    EXPECT_EQ(readFile(folder / "b.txt.labels.json"), readFile(folder / "a.txt.labels.json"));

    // With --numbers a line starts with its record number and a tab; "end" labels the third
    // record.
    EXPECT_THAT(run({"text", "dump", "--numbers", path("a.txt")}).output,
                HasSubstr("@label end\n3\t>{{x}}"));
}

TEST_F(AuthoringCommand, TextBuildErrorNamesTheLineAndWritesNothing) {
    std::ofstream(folder / "a.src") << "fine\n" << std::string(41, 'x') << "\n";
    const AuthoringRun result = run({"text", "build", path("a.src"), path("a.txt")});
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.output, HasSubstr("a.src:2: the record is 41 characters long"));
    EXPECT_FALSE(fs::exists(folder / "a.txt"));
}

TEST_F(AuthoringCommand, PictureImportInfoAndExportRoundTrip) {
    tools::PixelPicture picture{6, 3, {}};
    // Six pixels a row do not divide evenly by the four colours, so row 0 is 0 1 2 3 0 1 and row 1
    // is 2 3 0 1 2 3. Swapped neighbouring rows would show up.
    for (int i = 0; i < 18; ++i)
        picture.pixels.push_back(static_cast<std::uint8_t>(i % 4));
    // The same palette settings are used to write, import, export and read back, so a colour
    // number maps to the same colour throughout.
    tools::writePng(folder / "in.png", picture, {0, 0, false});
    ASSERT_EQ(run({"picture", "import", "--palette", "0", path("in.png"), path("CHNK.SCR")}).status,
              0);

    const AuthoringRun info = run({"picture", "info", path("CHNK.SCR")});
    ASSERT_EQ(info.status, 0) << info.output;
    // widthBits counts bits, not pixels: 6 pixels of 2 bits are 12.
    EXPECT_THAT(info.output, HasSubstr("width:      6 pixels (widthBits 12)"));
    EXPECT_THAT(info.output, HasSubstr("height:     3 pixels"));
    EXPECT_THAT(info.output, HasSubstr("bytes:      10 after the 7-byte header"));
    // The slot is found from the file name, which is why the import above writes to CHNK.SCR.
    EXPECT_THAT(info.output, HasSubstr("slot:       signon, CHNK.SCR, 42 bytes: fits"));

    ASSERT_EQ(
        run({"picture", "export", "--palette", "0", path("CHNK.SCR"), path("out.png")}).status, 0);
    EXPECT_EQ(tools::readPng(folder / "out.png", {0, 0, false}).pixels, picture.pixels);
}

TEST_F(AuthoringCommand, PictureErrorsNameWhatIsWrong) {
    std::ofstream(folder / "BAD.SCR", std::ios::binary) << "not a picture";
    const AuthoringRun info = run({"picture", "info", path("BAD.SCR")});
    EXPECT_EQ(info.status, 1);
    EXPECT_THAT(info.output, HasSubstr("expected the picture marker 253"));

    // A true-colour drawing in palette 1's cyan, imported for palette 0.
    const png_byte cyan[] = {0x00, 0xAA, 0xAA};
    png_image image{};
    // libpng's simplified interface refuses an image whose version field is not set; the other
    // fields start zeroed.
    image.version = PNG_IMAGE_VERSION;
    image.width = 1;
    image.height = 1;
    image.format = PNG_FORMAT_RGB;
    // The zeros ask for no conversion to 8 bits and for tightly packed rows; an RGB image needs no
    // colour map, hence the null pointer.
    ASSERT_TRUE(
        png_image_write_to_file(&image, (folder / "cyan.png").c_str(), 0, cyan, 0, nullptr));
    const AuthoringRun import =
        run({"picture", "import", "--palette", "0", path("cyan.png"), path("X.SCR")});
    EXPECT_EQ(import.status, 1);
    EXPECT_THAT(import.output, HasSubstr("pixel (0, 0) has colour"));
}

// The demo course is built beside the program; whenever its sources are in the tree it
// must check clean.
TEST(DemoCourse, ChecksClean) {
    const fs::path sources =
        fs::path(COURSE_TEST_DATA).parent_path().parent_path() / "courses" / "demo" / "course.toml";
    // Absent sources skip the test, but sources without a built course fail it below.
    if (!fs::exists(sources))
        GTEST_SKIP() << "no demo course in this tree";
    const fs::path built = fs::path(COURSE_BINARY).parent_path() / "courses" / "demo";
    ASSERT_TRUE(fs::exists(built / "course.toml")) << built << " is not built";
    const fs::path scratch = fs::temp_directory_path() / ("demo_check_" + std::to_string(getpid()));
    fs::create_directories(scratch);
    const AuthoringRun result = course({"check", built.string()}, scratch);
    fs::remove_all(scratch);
    EXPECT_EQ(result.status, 0) << result.output;
}

// The demo's source folder is not what the modules read: check and play name the package
// built from it instead of failing on the first file the plan names.
TEST(DemoCourse, SourceFolderNamesItsBuiltPackage) {
    const fs::path sources =
        fs::path(COURSE_TEST_DATA).parent_path().parent_path() / "courses" / "demo";
    if (!fs::exists(sources / "course.toml"))
        GTEST_SKIP() << "no demo course in this tree";
    // The message is compared with this path as text, so it has to be spelled the way the program
    // prints it.
    const fs::path built = fs::path(COURSE_BINARY).parent_path() / "courses" / "demo";
    const fs::path scratch =
        fs::temp_directory_path() / ("demo_source_" + std::to_string(getpid()));
    fs::create_directories(scratch);
    // Both commands must refuse the folder with the same advice; play gets a headless front and a
    // key, so it needs no one at the keyboard.
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"check", sources.string()},
          std::vector<std::string>{"play", sources.string(), "--front", "headless", "--keys", " ",
                                   "--state-dir", (scratch / "state").string()}}) {
        const AuthoringRun result = course(command, scratch);
        EXPECT_EQ(result.status, 1) << result.output;
        EXPECT_THAT(result.output, HasSubstr("this is a course's source folder"));
        EXPECT_THAT(result.output, HasSubstr("into " + built.string() + ": name that folder"));
    }
    // The refusal has to come before play creates its state folder.
    EXPECT_FALSE(fs::exists(scratch / "state"));
    fs::remove_all(scratch);
}

}  // namespace
