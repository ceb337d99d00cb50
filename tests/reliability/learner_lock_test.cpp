// One run at a time holds a learner's progress: a second run for the same learner is
// refused at once and leaves the save alone; runs for other learners go on beside it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/course_process.h"

namespace course::testing {
namespace {

namespace fs = std::filesystem;

// Waits until `file` holds `text` (within a minute, so that a run that never gets there
// fails the test instead of hanging it).
bool appears(const fs::path& file, const std::string& text) {
    for (int tries = 0; tries < 6000; ++tries) {
        if (readFile(file).find(text) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::vector<std::string> playFor(const std::string& learner, const fs::path& stateDir,
                                 const std::string& keys) {
    std::vector<std::string> arguments = playArguments(demoPackage(), stateDir, keys);
    arguments[arguments.size() - 3] = learner;
    return arguments;
}

TEST(LearnerLock, ASecondRunForTheSameLearnerIsRefusedWhileOthersGoOn) {
    if (!kWindowBuilt)
        GTEST_SKIP() << "the course is built without its window (COURSE_WINDOW=OFF)";
    ScratchFolder folder;
    const fs::path stateDir = folder.path() / "state";
    const fs::path saveFile = stateDir / "demo" / "pat-lee.save.json";
    fs::create_directories(folder.path() / "open");
    // Pat Lee's course stays open in a window: past the sign-on page, whose hand-off is
    // logged, the menu waits for keys that never come.
    CourseLimits windowWithoutDisplay;
    windowWithoutDisplay.environment = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};
    CourseProcess open(
        {"play", demoPackage().string(), "--learner", "Pat Lee", "--state-dir", stateDir.string()},
        folder.path() / "open", windowWithoutDisplay);
    ASSERT_TRUE(appears(stateDir / "demo" / "results.jsonl", "\"step\":\"signon\""));
    const std::string save = readFile(saveFile);

    const CourseResult second =
        runCourse(playFor("Pat Lee", stateDir, "{Space}{Space}"), folder.path());
    EXPECT_EQ(second.status, 1) << second.err;
    EXPECT_NE(second.err.find("the course is already open for Pat Lee"), std::string::npos)
        << second.err;
    EXPECT_EQ(readFile(saveFile), save);

    const CourseResult other =
        runCourse(playFor("Sam Lee", stateDir, "{Space}{Space}"), folder.path());
    EXPECT_EQ(other.status, 3) << other.err;
    EXPECT_TRUE(fs::exists(stateDir / "demo" / "sam-lee.save.json"));

    open.kill();
    open.wait();
    const CourseResult afterwards =
        runCourse(playFor("Pat Lee", stateDir, "{Space}{Space}"), folder.path());
    EXPECT_EQ(afterwards.status, 3) << afterwards.err;
}

TEST(LearnerLock, RunsForOtherLearnersAtOnceAllFinish) {
    // Before the lock, one start in three removed the other run's temporary file of the
    // last learner, and that run failed to replace it.
    ScratchFolder folder;
    const fs::path stateDir = folder.path() / "state";
    const std::vector<std::string> learners = {"Ann Lee", "Bob Lee", "Cy Lee",  "Di Lee",
                                               "Ed Lee",  "Flo Lee", "Gus Lee", "Hal Lee"};
    std::vector<std::unique_ptr<CourseProcess>> runs;
    for (const std::string& learner : learners) {
        const fs::path output = folder.path() / learner;
        fs::create_directories(output);
        runs.push_back(std::make_unique<CourseProcess>(
            playFor(learner, stateDir, readFile(demoKeys())), output));
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const CourseResult result = runs[i]->wait();
        EXPECT_EQ(result.status, 0) << learners[i] << ": " << result.err;
    }
    EXPECT_EQ(strayFiles(stateDir / "demo"), std::vector<std::string>{});
}

}  // namespace
}  // namespace course::testing
