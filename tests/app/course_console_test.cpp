// The `course` program as an author meets it: `course console` runs a script and writes
// its outputs, and each way a run can end gives its own exit status.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/course_process.h"

namespace {

namespace fs = std::filesystem;
using course::testing::CourseResult;
using course::testing::readFile;
using course::testing::runCourse;

// Drives the `course` program through whole runs and judges them by exit status, printed text and
// the files they leave. The fixture makes a temporary folder for the running test; write() puts
// scripts and key files there, and course() runs the program and folds its two output streams into
// one Result. Tests that expect output files name them in that folder and read them back
// afterwards. A table of faulty scripts and keys goes through the same fixture in the
// parameterised test at the end.
struct Result {
    int status;
    std::string output;  // stdout and stderr
};

class CourseConsoleTest : public testing::Test {
  protected:
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test processes running side by side apart, and the test name keeps
        // tests within one process apart. A parameterised test's name holds a slash, as in
        // "ExitsWithOneAndAClearMessage/0", so the path can be two levels deep and needs
        // create_directories.
        folder = fs::temp_directory_path() /
                 ("course-console-" + std::to_string(getpid()) + "-" + test->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path write(const std::string& name, const std::string& text) const {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a caller hands the path to the program. Binary mode keeps line ends
        // and key bytes as given.
        std::ofstream(folder / name, std::ios::binary) << text;
        return folder / name;
    }

    // Joins the error output after the standard output, so a test can look for a message without
    // caring which stream carried it.
    Result course(const std::vector<std::string>& arguments) const {
        const CourseResult result = runCourse(arguments, folder);
        return {result.status, result.out + result.err};
    }

    fs::path folder;
};

TEST_F(CourseConsoleTest, HelpListsTheConsoleCommand) {
    const Result result = course({"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.output.find("console"), std::string::npos) << result.output;
}

TEST_F(CourseConsoleTest, ADrawingScriptGivesTheDumpItDrew) {
    const fs::path dump = folder / "layout.dump";
    const fs::path log = folder / "layout.log";
    const fs::path png = folder / "layout.png";
    const Result result =
        course({"console", (fs::path(COURSE_TEST_DATA) / "console/layout.txt").string(), "--dump",
                dump.string(), "--sound-log", log.string(), "--screenshot", png.string()});
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string pixels = readFile(dump);
    // One byte per pixel, 320 x 200. This has to be an ASSERT, because `at` below indexes the
    // string without a range check.
    ASSERT_EQ(pixels.size(), 64000u);
    const auto at = [&pixels](int x, int y) { return int(pixels[y * 320 + x]); };

    // The box, with the picture combined by exclusive-or at its top left corner.
    EXPECT_EQ((std::vector{at(10, 10), at(11, 10), at(12, 10), at(13, 10), at(14, 10)}),
              (std::vector{1, 0, 3, 2, 2}));
    // The box is filled with colour 2, and exclusive-or with 2 turns the picture's first row 3 2 1
    // 0 into 1 0 3 2; the plain row is what the replaced copy at (200, 50) shows. On the second
    // row 3 becomes 1 at both ends. Row 12 is below the two-row picture, so plain 2 is back.
    EXPECT_EQ((std::vector{at(10, 11), at(13, 11), at(10, 12)}), (std::vector{1, 1, 2}));
    // The box's last pixel is (19, 14); one step right or down is background.
    EXPECT_EQ((std::vector{at(19, 14), at(20, 14), at(19, 15)}), (std::vector{2, 0, 0}));
    // The line.
    EXPECT_EQ((std::vector{at(99, 0), at(100, 0), at(105, 0), at(106, 0)}),
              (std::vector{0, 3, 3, 0}));
    // The picture placed by replacing.
    EXPECT_EQ((std::vector{at(200, 50), at(201, 50), at(202, 50), at(203, 50), at(204, 50)}),
              (std::vector{3, 2, 1, 0, 0}));
    EXPECT_EQ((std::vector{at(200, 51), at(203, 51), at(200, 52)}), (std::vector{3, 3, 0}));

    // The screenshot: a PNG of the 320 x 200 screen.
    const std::string picture = readFile(png);
    // The header bytes compared below reach up to offset 23.
    ASSERT_GT(picture.size(), 24u);
    EXPECT_EQ(picture.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // After the 8-byte signature and a 4-byte chunk length come the chunk name, the width 0x140 =
    // 320 and the height 0xC8 = 200, high byte first. The length 12 is passed because the literal
    // holds zero bytes, which would otherwise end the string early.
    EXPECT_EQ(picture.substr(12, 12), std::string("IHDR\0\0\x01\x40\0\0\0\xC8", 12));

    // One whole note of note 60 (B above the A of 440 Hz), sounding 7/8 of two seconds.
    std::istringstream sound(readFile(log));
    // Starting from 0 makes an empty log fail the frequency check instead of comparing unset
    // values.
    double startMs = 0, frequencyHz = 0, durationMs = 0;
    sound >> startMs >> frequencyHz >> durationMs;
    EXPECT_NEAR(frequencyHz, 987.77, 0.001);
    EXPECT_DOUBLE_EQ(durationMs, 1750.0);
    EXPECT_GE(startMs, 0.0);
}

TEST_F(CourseConsoleTest, TextIsConvertedToThePcsCharacterSet) {
    const fs::path script = write("text.txt",
                                  "setTextWidth 40\n"
                                  "moveCursor 2 3\n"
                                  "writeText \"é\\xB3\\\"\"\n");
    const fs::path dump = folder / "text.dump";
    const fs::path text = folder / "text.txt.out";
    const Result result = course(
        {"console", script.string(), "--dump", dump.string(), "--screen-text", text.string()});
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string cells = readFile(dump);
    ASSERT_EQ(cells.size(), 2000u);
    // moveCursor counts rows and columns from 1, the dump from 0: row 2, column 3 is cell 1 * 40 +
    // 2 = 42, and at two bytes a cell (character, then attribute) it starts at byte 84.
    const std::size_t cell = (1 * 40 + 2) * 2;
    EXPECT_EQ(cells.substr(cell, 6), std::string("\x82\x07\xB3\x07\"\x07"));
    // The screen text is UTF-8 again: the two blanks left of the cursor column stay, and the
    // blanks after the last character are dropped.
    EXPECT_NE(readFile(text).find("\n  é│\"\n"), std::string::npos) << readFile(text);
}

TEST_F(CourseConsoleTest, RunningOutOfKeysExitsWithThreeAndStillWritesTheOutputs) {
    const fs::path script = write("wait.txt",
                                  "writeLine \"Press a key\"\n"
                                  "waitKey\n"
                                  "writeLine \"Thank you\"\n"
                                  "waitKey\n");
    const fs::path text = folder / "screen.txt";
    const Result result =
        course({"console", script.string(), "--keys", "a", "--screen-text", text.string()});
    EXPECT_EQ(result.status, 3);
    EXPECT_NE(result.output.find("waited for a key (waitKey)"), std::string::npos) << result.output;
    // "Thank you" proves that the single key answered the first waitKey and that the run stopped
    // at the second. The two lines with their ends are 12 + 10 = 22 characters.
    EXPECT_EQ(readFile(text).substr(0, 22), "Press a key\nThank you\n");
}

TEST_F(CourseConsoleTest, KeysComeFromAKeyFile) {
    const fs::path script = write("keys.txt", "waitKey\nwaitKey\nwriteText \"done\"\n");
    const fs::path keys = write("keys.keys", "a\n{Enter}\n");
    const fs::path text = folder / "screen.txt";
    const Result result = course(
        {"console", script.string(), "--keys-file", keys.string(), "--screen-text", text.string()});
    // Two waits need two keys, so status 0 shows that {Enter} was read as a key; running short
    // would have given 3.
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(readFile(text).substr(0, 5), "done\n");
}

struct FailureCase {
    const char* script;
    const char* keys;
    const char* message;
};

const FailureCase kFailures[] = {
    {"clearScreen\ndrawLine 1 2 3\n", "", "line 2: drawLine takes"},
    {"\n\nnoSuchThing\n", "", "line 3: unknown operation noSuchThing"},
    {"writeText \"open\n", "", "line 1: text has no closing"},
    {"setScreenMode 7\n", "", "line 1: "},
    {"playTones \"o9c\"\n", "", "line 1: music \"o9c\", position 2"},
    {"placeImage 0 0 NOTHING 0\n", "", "line 1: placeImage: no picture called NOTHING"},
    {"clearScreen\n", "{Nope}", "key script --keys, line 1, column 1"},
};

class CourseConsoleFailureTest : public CourseConsoleTest,
                                 public testing::WithParamInterface<FailureCase> {};

TEST_P(CourseConsoleFailureTest, ExitsWithOneAndAClearMessage) {
    const fs::path script = write("bad.txt", GetParam().script);
    const Result result = course({"console", script.string(), "--keys", GetParam().keys});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.output.find("course: "), std::string::npos) << result.output;
    EXPECT_NE(result.output.find(GetParam().message), std::string::npos) << result.output;
}

INSTANTIATE_TEST_SUITE_P(Failures, CourseConsoleFailureTest, testing::ValuesIn(kFailures));

}  // namespace
