// `course console --front window` as an author meets it: the script shows in a window
// that stays open after it, and ending the program (a close, or SIGTERM, which SDL turns
// into one) leaves cleanly with the outputs written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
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

    // Starts `course console SCRIPT --front window` with its frame log and screen text, on
    // an audio driver of SDL's (`dummy` plays in real time and discards the sound);
    // standard error goes to stderr.txt.
    pid_t start(const fs::path& script, const char* audioDriver = "dummy") const {
        const pid_t child = fork();
        if (child == 0) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", audioDriver, 1);
            // ALSA's name for a sound card that no machine has.
            setenv("AUDIODEV", "hw:99", 1);
            if (!freopen((folder / "stderr.txt").c_str(), "w", stderr))
                _exit(126);
            const std::string frameLog = (folder / "frames.log").string();
            const std::string screenText = (folder / "screen.txt").string();
            execl(COURSE_BINARY, COURSE_BINARY, "console", script.c_str(), "--front", "window",
                  "--frame-log", frameLog.c_str(), "--screen-text", screenText.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        return child;
    }

    // Waits until the frame log holds `text`, or the child ended.
    bool waitForLog(pid_t child, const std::string& text) const {
        for (int tries = 0; tries < 1000; ++tries) {
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child)
                return false;
            const std::string log = read(folder / "frames.log");
            if (log.find(text) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // Ends the child as a close of the window does; true when it then exited with 0.
    static bool closeCleanly(pid_t child) {
        kill(child, SIGTERM);
        int status = 0;
        return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    fs::path folder;
};

TEST_F(ConsoleWindowTest, TheWindowStaysOpenAfterTheScriptAndEndsCleanly) {
    const fs::path script = folder / "page.txt";
    std::ofstream(script) << "setColours 14 1\nclearScreen\nmoveCursor 2 3\n"
                             "writeText \"In a window\"\n";
    const pid_t child = start(script);
    ASSERT_TRUE(waitForLog(child, " content\n")) << "the page never reached the window";
    // The script is over; the window waits for a key. The learner closes it instead.
    ASSERT_TRUE(closeCleanly(child));
    EXPECT_NE(read(folder / "screen.txt").find("  In a window"), std::string::npos);
}

TEST_F(ConsoleWindowTest, WithoutAnAudioDeviceOneLineSaysSoAndTheWindowGoesOn) {
    const fs::path script = folder / "beep.txt";
    std::ofstream(script) << "beep\nwriteText \"After the beep\"\n";
    const pid_t child = start(script, "alsa");
    ASSERT_TRUE(waitForLog(child, " content\n")) << "the text never reached the window";
    ASSERT_TRUE(closeCleanly(child));
    EXPECT_NE(read(folder / "screen.txt").find("After the beep"), std::string::npos);
    const std::string said = read(folder / "stderr.txt");
    EXPECT_TRUE(said.starts_with("course: no sound: no audio device could be opened (")) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

}  // namespace
