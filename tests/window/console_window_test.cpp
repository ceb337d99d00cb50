// `course console --front window` as an author meets it: the script shows in a window
// that stays open after it, and ending the program (a close, or SIGTERM, which SDL turns
// into one) leaves cleanly with the outputs written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ConsoleWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("course-console-window-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Starts `course console SCRIPT --front window` with its frame log and screen text.
    pid_t start(const fs::path& script) const {
        const pid_t child = fork();
        if (child == 0) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            const std::string frameLog = (folder / "frames.log").string();
            const std::string screenText = (folder / "screen.txt").string();
            execl(COURSE_BINARY, COURSE_BINARY, "console", script.c_str(), "--front", "window",
                  "--frame-log", frameLog.c_str(), "--screen-text", screenText.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        return child;
    }

    // Waits until the window has presented `frames` frames of the screen, or the child
    // ended.
    bool waitForFrames(pid_t child, int frames) const {
        for (int tries = 0; tries < 1000; ++tries) {
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child)
                return false;
            const std::string log = read(folder / "frames.log");
            if (log.find("frame " + std::to_string(frames) + " ") != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    fs::path folder;
};

TEST_F(ConsoleWindowTest, TheWindowStaysOpenAfterTheScriptAndEndsCleanly) {
    const fs::path script = folder / "page.txt";
    std::ofstream(script) << "setColours 14 1\nclearScreen\nmoveCursor 2 3\n"
                             "writeText \"In a window\"\n";
    const pid_t child = start(script);
    ASSERT_TRUE(waitForFrames(child, 1)) << "no frame reached the window";
    // The script is over; the window waits for a key. The learner closes it instead.
    kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal, not cleanly";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(read(folder / "screen.txt").find("  In a window"), std::string::npos);
}

}  // namespace
