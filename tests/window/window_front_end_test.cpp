// The window front end on SDL's offscreen video driver: a frame reaches the window in its
// 4:3 picture, keys pushed as SDL events reach the program, closing ends it cleanly,
// and the speaker's tones come out of the audio device as a square wave.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <utility>
#include <vector>

#include <SDL.h>

#include "frontends/window/window_front_end.h"
#include "pc/console.h"
#include "pc/render.h"

namespace {

namespace fs = std::filesystem;

void pushText(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    SDL_PushEvent(&event);
}

void pushKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
}

void pushQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

// How many of the screen's pixels the window does not show, in a window of twice the
// 320x240 picture: every screen pixel covers 2 window pixels across (1 of the 80-column
// screen) and 2.4 down, and its centre shows it.
int pixelsNotShown(const pc::RenderedScreen& frame, const pc::Adapter& adapter) {
    const pc::RenderedScreen screen = pc::renderScreen(adapter, pc::BlinkPhase{});
    const int across = frame.width / screen.width;
    int differing = 0;
    for (int y = 0; y < screen.height; ++y) {
        const int windowY = static_cast<int>((y + 0.5) * frame.height / screen.height);
        for (int x = 0; x < screen.width; ++x) {
            const int windowX = x * across + across / 2;
            if (frame.pixels[windowY * frame.width + windowX] !=
                screen.pixels[y * screen.width + x])
                ++differing;
        }
    }
    return differing;
}

// On a busy machine a frame may skip to a later grid point: the program goes on a few
// frames' time, as it would, until the frame after `shownBefore` is out.
void runUntilAFrameAfter(pc::Console& console, const window::WindowFrontEnd& frontEnd,
                         int shownBefore) {
    for (int steps = 0; steps < 40 && frontEnd.framesPresented() == shownBefore; ++steps)
        console.delayLoop(5);
}

class WindowFrontEndTest : public testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    // Changes of every kind, each shown whole in the frame after it.
    static void showEveryChange();

    // A window twice the 320x240 picture, keeping every frame it shows.
    static window::WindowOptions scaleTwo() {
        window::WindowOptions options;
        options.scale = 2;
        options.mute = true;
        return options;
    }
};

TEST_F(WindowFrontEndTest, AFrameReachesTheWindowInTheFourByThreePicture) {
    window::WindowFrontEnd frontEnd(scaleTwo());
    frontEnd.keepPresentedFrames();
    pc::Console console(frontEnd);
    console.setColours(14, 1);
    console.clearScreen();
    console.moveCursor(3, 5);
    console.writeText("Frame");
    runUntilAFrameAfter(console, frontEnd, 0);

    const pc::RenderedScreen& frame = frontEnd.lastPresentedFrame();
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 480);
    EXPECT_EQ(pixelsNotShown(frame, console.adapter()), 0);
}

// Both ways of drawing: into the window's own pixels (as without a graphics card) and
// through SDL's renderer and a texture (as with one; SDL_RENDER_DRIVER chooses it).
TEST_F(WindowFrontEndTest, EveryFrameShowsTheWholeScreenThoughOnlyChangesAreRedrawn) {
    for (const char* renderer : {"", "software"}) {
        SCOPED_TRACE(*renderer ? "through the renderer" : "into the window's pixels");
        if (*renderer)
            setenv("SDL_RENDER_DRIVER", renderer, 1);
        showEveryChange();
        unsetenv("SDL_RENDER_DRIVER");
    }
}

void WindowFrontEndTest::showEveryChange() {
    window::WindowFrontEnd frontEnd(scaleTwo());
    frontEnd.keepPresentedFrames();
    pc::Console console(frontEnd);
    const std::vector<std::pair<const char*, std::function<void(pc::Console&)>>> changes = {
        {"a page",
         [](pc::Console& c) {
             c.setColours(14, 1);
             c.clearScreen();
             c.writeText("A page of text");
         }},
        {"a word further down",
         [](pc::Console& c) {
             c.moveCursor(20, 3, 0);
             c.writeText("below");
         }},
        {"two words far apart",
         [](pc::Console& c) {
             c.moveCursor(3, 1, 0);
             c.writeText("top");
             c.moveCursor(24, 30, 0);
             c.writeText("bottom");
         }},
        {"the first word again, changed",
         [](pc::Console& c) {
             c.moveCursor(1, 1, 0);
             c.writeText("B");
         }},
        {"80 columns",
         [](pc::Console& c) {
             c.setTextWidth(80);
             c.writeText("wide");
         }},
        {"the graphics screen",
         [](pc::Console& c) {
             c.setScreenMode(1);
             c.drawLine(0, 0, 319, 199, 3);
         }},
        {"a run of pixels",
         [](pc::Console& c) {
             c.combinePixels(100, 120, std::vector<std::uint8_t>(40, 2), pc::PixelOp::Xor);
         }},
        {"the palette", [](pc::Console& c) { c.setColours(2, 0); }},
    };
    for (const auto& [what, change] : changes) {
        const int shown = frontEnd.framesPresented();
        change(console);
        runUntilAFrameAfter(console, frontEnd, shown);
        EXPECT_EQ(pixelsNotShown(frontEnd.lastPresentedFrame(), console.adapter()), 0) << what;
    }
}

TEST_F(WindowFrontEndTest, APictureOfEightyColumnsFillsTheSameFourByThreeShape) {
    window::WindowFrontEnd frontEnd(scaleTwo());
    frontEnd.keepPresentedFrames();
    pc::Console console(frontEnd);
    console.setTextWidth(80);
    console.setColours(15, 4);
    console.clearScreen();
    runUntilAFrameAfter(console, frontEnd, 0);
    const pc::RenderedScreen& frame = frontEnd.lastPresentedFrame();
    ASSERT_EQ(frame.width, 640);
    const pc::RenderedScreen screen = pc::renderScreen(console.adapter(), pc::BlinkPhase{});
    // Red background from corner to corner: no border around the picture.
    EXPECT_EQ(frame.pixels.front(), screen.pixels.front());
    EXPECT_EQ(frame.pixels.back(), screen.pixels.back());
}

TEST_F(WindowFrontEndTest, AFrameIsPresentedOnlyWhenTheScreenChanged) {
    window::WindowFrontEnd frontEnd(scaleTwo());
    pc::Console console(frontEnd);
    console.writeText("Waiting");
    runUntilAFrameAfter(console, frontEnd, 0);
    const int shown = frontEnd.framesPresented();
    EXPECT_GE(shown, 1);
    // A program polling an empty keyboard, the cursor hidden: nothing to show again.
    for (int polls = 0; polls < 40; ++polls)
        console.pollKey();
    console.delayLoop(50);
    EXPECT_EQ(frontEnd.framesPresented(), shown);
    console.writeText(".");
    runUntilAFrameAfter(console, frontEnd, shown);
    EXPECT_EQ(frontEnd.framesPresented(), shown + 1);
}

TEST_F(WindowFrontEndTest, TheFrameLogTellsABlankScreenFromAPage) {
    struct Case {
        const char* name;
        void (*draw)(pc::Console&);
        const char* shows;
    };
    const Case cases[] = {
        {"a cleared text screen", [](pc::Console& c) { c.setColours(7, 1); }, "blank"},
        {"blanks written", [](pc::Console& c) { c.writeText("    "); }, "blank"},
        {"a character", [](pc::Console& c) { c.writeText("x"); }, "content"},
        {"a band of another background",
         [](pc::Console& c) {
             c.setColours(7, 2);
             c.writeText(" ");
         },
         "content"},
        {"a cleared graphics screen", [](pc::Console& c) { c.setScreenMode(1); }, "blank"},
        {"a line",
         [](pc::Console& c) {
             c.setScreenMode(1);
             c.drawLine(0, 0, 9, 0, 3);
         },
         "content"},
    };
    for (const Case& test : cases) {
        const fs::path log =
            fs::temp_directory_path() / ("course-frame-log-" + std::to_string(getpid()) + ".log");
        fs::remove(log);
        window::WindowOptions options = scaleTwo();
        options.frameLog = log;
        {
            window::WindowFrontEnd frontEnd(options);
            pc::Console console(frontEnd);
            console.moveCursor(1, 1, 0);
            console.clearScreen();
            test.draw(console);
            runUntilAFrameAfter(console, frontEnd, 0);
        }
        std::ifstream in(log);
        std::string lastLine;
        for (std::string line; std::getline(in, line);)
            lastLine = line;
        fs::remove(log);
        EXPECT_TRUE(lastLine.ends_with(std::string(" ") + test.shows))
            << test.name << ": " << lastLine;
    }
}

TEST_F(WindowFrontEndTest, KeysPushedAsEventsReachTheProgramInOrder) {
    window::WindowFrontEnd frontEnd(scaleTwo());
    pc::Console console(frontEnd);
    console.clearFunctionKey(1);
    pushText("q");
    pushKey(SDLK_RETURN, KMOD_LALT);  // the full screen, not a key
    pushKey(SDLK_F1);
    pushText("\xC3\xA9");  // é
    pushKey(SDLK_UP);
    pushKey(SDLK_RETURN);
    EXPECT_EQ(console.waitKey(), "q");
    EXPECT_EQ(console.waitKey(), pc::functionKey(1));
    EXPECT_EQ(console.waitKey(), "\x82");
    EXPECT_EQ(console.waitKey(), pc::extendedKey(pc::kUpScanCode));
    EXPECT_EQ(console.waitKey(), "\r");
}

TEST_F(WindowFrontEndTest, TheWindowsOwnKeysNeverReachTheProgram) {
    window::WindowFrontEnd frontEnd(scaleTwo());
    pc::Console console(frontEnd);
    // Each window key followed by the character X11 types for it, as SDL delivers them.
    pushKey(SDLK_m, KMOD_LALT);
    pushText("m");
    pushKey(SDLK_EQUALS, KMOD_LALT);
    pushText("=");
    pushKey(SDLK_MINUS, KMOD_LALT);
    pushText("-");
    pushKey(SDLK_RETURN, KMOD_LALT);  // types no character
    // The next key is the course's again.
    pushKey(SDLK_x);
    pushText("x");
    EXPECT_EQ(console.waitKey(), "x");
}

TEST_F(WindowFrontEndTest, TheTitleSaysWhatTheKeysDoAndWhetherThereIsSound) {
    window::WindowOptions options = scaleTwo();
    options.title = "Course";
    window::WindowFrontEnd frontEnd(options);
    pc::Console console(frontEnd);
    // The program goes on a while, as it would, for the window to take its events.
    const auto titleAfterAWhile = [&](const std::string& expected) {
        for (int steps = 0; steps < 100 && frontEnd.windowTitle() != expected; ++steps)
            console.delayLoop(5);
        return frontEnd.windowTitle();
    };
    console.setKeyHint({"Space: go on", " "});
    EXPECT_EQ(titleAfterAWhile("Course (sound off) \u2014 Space: go on"),
              "Course (sound off) \u2014 Space: go on");
    console.setKeyHint({});
    pushKey(SDLK_m, KMOD_LALT);  // sound on: the dummy audio device opens
    EXPECT_EQ(titleAfterAWhile("Course"), "Course");
    pushKey(SDLK_m, KMOD_RALT);
    EXPECT_EQ(titleAfterAWhile("Course (sound off)"), "Course (sound off)");
}

TEST_F(WindowFrontEndTest, AProgramPollingFindsTheKeyTyped) {
    window::WindowFrontEnd frontEnd(scaleTwo());
    pc::Console console(frontEnd);
    EXPECT_EQ(console.pollKey(), "");
    pushText("b");
    std::string key;
    for (int polls = 0; polls < 1000 && key.empty(); ++polls)
        key = console.pollKey();
    EXPECT_EQ(key, "b");
}

TEST_F(WindowFrontEndTest, AKeyWakesAProgramWaitingForIt) {
    window::WindowFrontEnd frontEnd(scaleTwo());
    pc::Console console(frontEnd);
    std::thread typist([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        pushText("k");
    });
    EXPECT_EQ(console.waitKey(), "k");
    typist.join();
}

TEST_F(WindowFrontEndTest, ClosingTheWindowEndsTheProgramWhereverItIs) {
    window::WindowFrontEnd frontEnd(scaleTwo());
    pc::Console console(frontEnd);
    pushQuit();
    try {
        console.waitKey();
        FAIL() << "waitKey went on after the window closed";
    } catch (const pc::InputEnded& ended) {
        EXPECT_STREQ(ended.what(), "window closed");
    }
    // And in the middle of a delay: the window stays closed.
    EXPECT_THROW(console.delayLoop(100), pc::InputEnded);
}

TEST(WindowWithoutDisplayTest, NoDisplayIsAPlainErrorNotAnUnseenWindow) {
    // Without a display SDL would fall back on its offscreen driver: nobody would see it.
    const char* names[] = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* name : names) {
        if (const char* value = std::getenv(name))
            saved.emplace_back(name, value);
        unsetenv(name);
    }
    std::string message;
    try {
        window::WindowFrontEnd frontEnd(window::WindowOptions{});
    } catch (const std::runtime_error& error) {
        message = error.what();
    }
    for (const auto& [name, value] : saved)
        setenv(name.c_str(), value.c_str(), 1);
    EXPECT_NE(message.find("no display could be opened"), std::string::npos) << message;
}

class WindowSoundTest : public WindowFrontEndTest {
  protected:
    void SetUp() override {
        WindowFrontEndTest::SetUp();
        file = fs::temp_directory_path() / ("course-window-sound-" + std::to_string(getpid()));
        fs::remove(file);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    }
    void TearDown() override { fs::remove(file); }

    std::vector<std::int16_t> samples() const {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        std::vector<std::int16_t> out(bytes.size() / 2);
        std::memcpy(out.data(), bytes.data(), out.size() * 2);
        return out;
    }

    fs::path file;
};

TEST_F(WindowSoundTest, TheBeepSoundsAsASquareWaveAtItsFrequency) {
    window::WindowOptions options = scaleTwo();
    options.mute = false;
    {
        window::WindowFrontEnd frontEnd(options);
        pc::Console console(frontEnd);
        console.beep();
        console.delayLoop(200);  // let the device play the tone out
    }
    const std::vector<std::int16_t> sound = samples();
    std::size_t first = sound.size();
    std::size_t last = 0;
    int edges = 0;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        if (sound[i] != 0) {
            first = std::min(first, i);
            last = i;
        }
        if (i > 0 && sound[i - 1] <= 0 && sound[i] > 0)
            ++edges;
    }
    ASSERT_LT(first, last) << "no tone in " << sound.size() << " samples";
    // The disk driver runs at 44.1 kHz unless told otherwise.
    const double seconds = static_cast<double>(last - first + 1) / 44100;
    EXPECT_NEAR(edges / seconds, 800.0, 10.0);
    EXPECT_NEAR(seconds, 0.25, 0.03);
}

TEST_F(WindowSoundTest, MutedNoAudioDeviceIsOpened) {
    {
        window::WindowFrontEnd frontEnd(scaleTwo());
        pc::Console console(frontEnd);
        console.beep();
    }
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
