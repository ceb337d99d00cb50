// `course check` as an author runs it: a course folder with its plan, text and pictures;
// exit status 0 only for a clean course, and the demo course checks clean.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/picture_png.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Runs the built program through the shell and judges it by its exit status and printed text. The
// fixture writes a one-step course with its pictures into a temporary folder; each of its tests
// first calls writeText, which has the program itself build course.txt, then may spoil the course
// before running the check. The last test checks the built demo course instead, without the
// fixture. All runs go through runCourse, which leaves output.txt in the folder it is given.
struct Result {
    int status;
    std::string output;
};

// The shell reads `arguments` as they stand, so callers put their own quotes around paths.
// Standard error is captured with standard output.
Result runCourse(const std::string& arguments, const fs::path& folder) {
    const fs::path output = folder / "output.txt";
    const std::string command =
        std::string(COURSE_BINARY) + " " + arguments + " >'" + output.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(output, std::ios::binary);
    // A program ended by a signal has no exit status; -1 stands for that and matches neither 0 nor
    // 1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}};
}

class CourseCheckCommand : public ::testing::Test {
  protected:
    // The process id keeps test processes running at the same time out of each other's folders.
    fs::path folder =
        fs::temp_directory_path() / ("course_check_command_" + std::to_string(getpid()));

    void SetUp() override {
        fs::create_directories(folder);
        // The temporary stream closes at the end of the statement, so the plan is on disk before a
        // command reads it. The step's table comes last, which lets a test append a key to it.
        std::ofstream(folder / "course.toml") << "[course]\n"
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
                                                 "module = \"penbenefits\"\n"
                                                 "textFirst = \"page\"\n";
        // One byte per pixel: 8 x 4 = 32.
        const tools::PixelPicture picture{8, 4, std::vector<std::uint8_t>(32, 2)};
        const std::vector<std::uint8_t> bytes = tools::pictureFileBytes(picture);
        for (const char* name : {"BPEN.SCR", "BEN1.SCR", "BEN2.SCR", "BEN3.SCR", "BEN4.SCR"}) {
            std::ofstream(folder / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
    }
    void TearDown() override { fs::remove_all(folder); }

    // The label stands right before the line, so the step's text starts at record 1. A failed
    // ASSERT here returns from this helper but does not stop the calling test.
    void writeText(const std::string& line) {
        std::ofstream(folder / "course.src") << "@label page\n" << line << "\n";
        const Result built = runCourse("text build '" + (folder / "course.src").string() + "' '" +
                                           (folder / "course.txt").string() + "'",
                                       folder);
        ASSERT_EQ(built.status, 0) << built.output;
    }
};

TEST_F(CourseCheckCommand, CleanCourseExitsWithZero) {
    writeText("The benefits");
    const Result result = runCourse("check '" + folder.string() + "'", folder);
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_THAT(result.output, HasSubstr("1 steps checked, no problems"));
}

TEST_F(CourseCheckCommand, FaultsArePrintedAndTheExitStatusIsOne) {
    // 32 characters, 11 more than the 21 shown: the cut falls inside "all", between its two l's.
    writeText("The benefits of it all, and more");
    fs::remove(folder / "BEN3.SCR");
    // Names the plan file itself, where the clean test names the folder.
    const Result result = runCourse("check '" + (folder / "course.toml").string() + "'", folder);
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.output, HasSubstr("course.toml: step page (penbenefits), picture BEN3.SCR: "
                                         "there is no such file"));
    EXPECT_THAT(result.output,
                HasSubstr("step page (penbenefits), record 1: characters 22-32 \"l, and more\" lie "
                          "past the characters 1-21 shown as the text line"));
    EXPECT_THAT(result.output, HasSubstr("2 problems found"));
}

TEST_F(CourseCheckCommand, PlanThatThePlayerRefusesIsAnError) {
    writeText("The benefits");
    // Lands in the [[step]] table, the last one open in the plan.
    std::ofstream(folder / "course.toml", std::ios::app) << "params = 3\n";
    const Result result = runCourse("check '" + folder.string() + "'", folder);
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.output, HasSubstr("course.toml"));
}

// The demo course is built beside the program; whenever its sources are in the tree it
// must check clean.
TEST(DemoCourse, ChecksClean) {
    const fs::path sources =
        fs::path(COURSE_TEST_DATA).parent_path().parent_path() / "courses" / "demo" / "course.toml";
    if (!fs::exists(sources))
        GTEST_SKIP() << "no demo course in this tree";
    const fs::path built = fs::path(COURSE_BINARY).parent_path() / "courses" / "demo";
    // Sources without a built course are a failure, not a skip.
    ASSERT_TRUE(fs::exists(built / "course.toml")) << built << " is not built";
    // Takes output.txt, so that the run's output is not written into the built course.
    const fs::path scratch = fs::temp_directory_path() / ("demo_check_" + std::to_string(getpid()));
    fs::create_directories(scratch);
    const Result result = runCourse("check '" + built.string() + "'", scratch);
    fs::remove_all(scratch);
    EXPECT_EQ(result.status, 0) << result.output;
}

}  // namespace
