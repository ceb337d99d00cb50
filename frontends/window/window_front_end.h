// The window front end: the emulated PC in an SDL2 window, paced by the wall clock, with
// the keyboard, the 4:3 picture, blinking and the speaker; the title says what the keys
// do while the program waits (pc::Console::keyHint), and the window's own keys (Alt+Enter
// full screen, Alt+M sound, Alt+Plus and Alt+Minus size) never reach the program.
//
// Closing the window (or SIGINT/SIGTERM, which SDL turns into a quit request) makes the
// next timePassed or keyboardEmpty throw pc::InputEnded("window closed"): the running
// program unwinds and its caller ends cleanly.
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "pc/frontend.h"
#include "pc/render.h"

namespace window {

struct WindowOptions {
    std::string title = "Customer Planning";
    // No sound; no audio device is opened.
    bool mute = false;
    bool fullScreen = false;
    // The window's size as a multiple of the 320x240 picture; 0 picks the largest that
    // fits the desktop.
    int scale = 0;
    // Where each presented frame is logged (frame_log.h); empty: nowhere.
    std::filesystem::path frameLog;
    // Where a line for the user goes (no audio device, so no sound); none: nowhere.
    std::ostream* notices = nullptr;
};

class WindowFrontEnd : public pc::FrontEnd {
  public:
    // Opens the window (and the audio device unless muted). Throws std::runtime_error
    // with a plain message when no display can be opened. Without an audio device the
    // window goes on silently.
    explicit WindowFrontEnd(const WindowOptions& options);
    ~WindowFrontEnd() override;

    // Sleeps until the wall clock reaches virtual time (waking for keys), takes in keys
    // and presents the screen when it changed or its blink phase flipped.
    void timePassed(pc::Console& console) override;
    // Takes in keys; inside waitKey, sleeps until a key comes.
    void keyboardEmpty(pc::Console& console, bool blocking) override;

    // For tests: the window's title, with the key hint the program's wait gives.
    std::string windowTitle() const;
    // For tests: from now on keep each presented frame as read back from the window.
    void keepPresentedFrames();
    const pc::RenderedScreen& lastPresentedFrame() const;
    int framesPresented() const;

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

std::unique_ptr<pc::FrontEnd> makeWindowFrontEnd(const WindowOptions& options);

}  // namespace window
