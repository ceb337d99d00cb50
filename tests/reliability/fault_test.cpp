// Faults around the course: a full disk or an unwritable state folder is reported and the
// last good save stays; unwritable outputs are errors; a read-only package plays.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/course_process.h"

namespace course::testing {
namespace {

namespace fs = std::filesystem;

class SaveFaultTest : public ::testing::Test {
  protected:
    // A learner who has finished the first two steps (setup and the sign-on page).
    void SetUp() override {
        const CourseResult first =
            runCourse(playArguments(demoPackage(), stateDir(), "{Space}{Space}"), folder.path());
        ASSERT_EQ(first.status, 3) << first.err;
        goodSave = readFile(saveFile());
        ASSERT_EQ(nlohmann::json::parse(goodSave)["step"], "menu") << goodSave;
    }

    fs::path stateDir() const { return folder.path() / "state"; }
    fs::path saveFile() const { return stateDir() / "demo" / "pat-lee.save.json"; }

    // The learner comes back and chooses topic 1: the menu's hand-off is the next save.
    CourseResult comeBack(const CourseLimits& limits = {}) const {
        return runCourse(playArguments(demoPackage(), stateDir(), "{Space}{Space}1{Space}"),
                         folder.path(), limits);
    }

    ScratchFolder folder;
    std::string goodSave;
};

TEST_F(SaveFaultTest, AFullDiskIsReportedAndTheLastGoodSaveStays) {
    // No file may grow past 400 bytes: room for the message, none for the save (700 bytes).
    const CourseResult result = comeBack({.fileSizeBytes = 400, .userId = {}, .environment = {}});
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.err.find(saveFile().string() + ": cannot be written: File too large"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(readFile(saveFile()), goodSave);
    EXPECT_EQ(strayFiles(stateDir() / "demo"), std::vector<std::string>{});

    // With room again, the learner goes on from the last good save.
    const CourseResult again = comeBack();
    EXPECT_EQ(again.status, 3) << again.err;
    EXPECT_EQ(again.err.find("cannot be used"), std::string::npos) << again.err;
    EXPECT_NE(readFile(saveFile()), goodSave);
}

TEST_F(SaveFaultTest, AResultsLogAtAFileSizeLimitIsReportedAndTearsNoLine) {
    // The log has grown to just under the limit; the save still fits below it.
    const fs::path log = stateDir() / "demo" / "results.jsonl";
    constexpr long kLimit = 64 * 1024;
    const std::string line = readFile(log).substr(0, readFile(log).find('\n') + 1);
    std::string grown;
    while (grown.size() + line.size() < kLimit - 40)
        grown += line;
    // Room for 20 bytes more: no line of the menu's fits.
    grown += std::string(kLimit - 20 - grown.size() - 1, ' ') + "\n";
    std::ofstream(log, std::ios::binary) << grown;
    const CourseResult result =
        comeBack({.fileSizeBytes = kLimit, .userId = {}, .environment = {}});
    EXPECT_EQ(result.signal, 0) << "ended by a signal, without a word";
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.err.find(log.string() + ": cannot be written: File too large"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(readFile(log), grown) << "the log's last line is torn";
}

TEST_F(SaveFaultTest, AResultsLogThatIsALinkIsNotWrittenThrough) {
    const fs::path log = stateDir() / "demo" / "results.jsonl";
    const fs::path elsewhere = folder.write("elsewhere.txt", "not the course's\n");
    fs::remove(log);
    fs::create_symlink(elsewhere, log);
    const CourseResult result = comeBack();
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.err.find(log.string() + ": a symbolic link, which is not written through"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(readFile(elsewhere), "not the course's\n");
}

TEST_F(SaveFaultTest, AnUnwritableStateFolderIsReportedAndTheLastGoodSaveStays) {
    const fs::path saves = stateDir() / "demo";
    CourseLimits limits;
    if (runningAsRoot()) {
        // File modes do not stop root: the learner comes back as an ordinary user whose
        // state folder this is.
        limits.userId = kNobody;
        for (const fs::path& path : {stateDir(), saves, saveFile()})
            ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0) << path;
        for (const auto& entry : fs::directory_iterator(saves))
            ASSERT_EQ(::chown(entry.path().c_str(), kNobody, kNobody), 0) << entry.path();
        if (runCourse({"--help"}, folder.path(), limits).status != 0)
            GTEST_SKIP() << "an ordinary user cannot reach the program in this build folder";
    }
    fs::permissions(saves, fs::perms::owner_read | fs::perms::owner_exec);
    const CourseResult result = comeBack(limits);
    fs::permissions(saves, fs::perms::owner_all);
    EXPECT_EQ(result.status, 1) << result.err;
    // The save, the first file the start writes there, is named with the reason.
    EXPECT_NE(result.err.find(saveFile().string() + ": "), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("Permission denied"), std::string::npos) << result.err;
    EXPECT_EQ(readFile(saveFile()), goodSave);
    EXPECT_EQ(strayFiles(saves), std::vector<std::string>{});
}

TEST(StateFolderFault, AStateFolderThatCannotBeMadeIsReportedBeforeTheCourseStarts) {
    ScratchFolder folder;
    const fs::path file = folder.write("taken", "a file where the state folder should be\n");
    // A file in the way stops root as well; so does /proc, where no folder can be made.
    for (const fs::path& stateDir : {file / "state", fs::path("/proc/course-state")}) {
        const CourseResult result =
            runCourse(playArguments(demoPackage(), stateDir, "{Space}"), folder.path());
        EXPECT_EQ(result.status, 1) << stateDir << ": " << result.err;
        EXPECT_NE(result.err.find(stateDir.string()), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "") << stateDir;
    }
    EXPECT_EQ(readFile(file), "a file where the state folder should be\n");
}

struct OutputOption {
    const char* option;
    const char* message;
};

TEST(OutputFault, AnOutputOnAFullDiskIsAnError) {
    const std::vector<OutputOption> options = {
        {"--dump", "dump /dev/full: could not be written"},
        {"--screen-text", "screen text /dev/full: could not be written"},
        {"--sound-log", "sound log /dev/full: could not be written"},
        {"--screenshot", "screenshot /dev/full: could not write the PNG"},
    };
    ScratchFolder folder;
    const fs::path script =
        folder.write("tones.con", "writeText \"Hello\"\nplayTones \"mbl8cdefgab\"\n");
    for (const OutputOption& output : options) {
        const CourseResult result =
            runCourse({"console", script.string(), output.option, "/dev/full"}, folder.path());
        EXPECT_EQ(result.status, 1) << output.option << ": " << result.err;
        EXPECT_NE(result.err.find(output.message), std::string::npos)
            << output.option << ": " << result.err;
    }
}

TEST(OutputFault, AFileThatIsNotARegularFileIsNotReplaced) {
    ScratchFolder folder;
    const fs::path state = folder.write("state.json", "{\"nextProgram\": \"driver\"}\n");
    const fs::path source = folder.write("course.src", "A record\n");
    const fs::path pipe = folder.path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const std::vector<std::vector<std::string>> commands = {
        {"module", "setupnames", "--state", state.string(), "--state-out", pipe.string()},
        {"text", "build", source.string(), pipe.string()},
    };
    for (const std::vector<std::string>& command : commands) {
        const CourseResult result = runCourse(command, folder.path());
        EXPECT_EQ(result.status, 1) << command[0] << ": " << result.err;
        EXPECT_NE(result.err.find(pipe.string() + ": not a regular file"), std::string::npos)
            << command[0] << ": " << result.err;
        EXPECT_TRUE(fs::is_fifo(pipe)) << command[0] << " replaced the pipe";
    }
}

TEST(ReadOnlyPackage, TheDemoCoursePlaysFromAReadOnlyFolderAndIsLeftAsItWas) {
    ScratchFolder folder;
    const fs::path package = copyDemoPackage(folder);
    const auto before = filesUnder(package);
    const fs::perms readOnly =
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    for (const auto& entry : fs::recursive_directory_iterator(package)) {
        fs::permissions(entry.path(),
                        entry.is_directory() ? readOnly | fs::perms::owner_exec : readOnly);
    }
    fs::permissions(package, readOnly | fs::perms::owner_exec);

    const std::string keys = readFile(demoKeys());
    const CourseResult result =
        runCourse(playArguments(package, folder.path() / "state", keys), folder.path());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(
        nlohmann::json::parse(readFile(folder.path() / "state/demo/pat-lee.save.json"))["finished"],
        true);
    EXPECT_EQ(filesUnder(package), before);
}

}  // namespace
}  // namespace course::testing
