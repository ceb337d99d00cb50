// The browser front end: the emulated PC in a page, paced by the page's clock as
// pc/pacing.h decides. It sleeps virtual time away by yielding to the browser, asks for a
// frame only when the screen changed or its blink phase flipped, presents it on the
// browser's animation frame, hands the speaker's tones to Web Audio and takes the keys the
// page passes on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pc/console.h"
#include "pc/frontend.h"
#include "pc/pacing.h"
#include "pc/render.h"
#include "pc/timing.h"

namespace browser {

// Unwinds the running course when the learner asks to start it again: the program then
// plays it afresh in the same page, so that the page and a host's session stay open.
class StartAgain : public pc::InputEnded {
  public:
    StartAgain() : pc::InputEnded("the learner starts the course again") {}
};

class BrowserFrontEnd : public pc::FrontEnd {
  public:
    void timePassed(pc::Console& console) override;
    void keyboardEmpty(pc::Console& console, bool blocking) override;

    // The page's calls, between the program's own: a key press (true when the course
    // takes it, so the page keeps it from the browser), the animation frame, and the
    // screen as text.
    bool keyPressed(pc::Console& console, const std::string& key, bool withShortcutModifier);
    void presentFrame(const pc::Console& console);
    std::string screenText(const pc::Console& console) const;
    // The learner asked to start again: the program's next wait or poll throws StartAgain.
    void startAgain() { startAgain_ = true; }

  private:
    // Throws StartAgain, with the keys typed for this run dropped, once it was asked for.
    void stopIfStartingAgain(pc::Console& console);
    void programCalled(const pc::Console& console);
    void noticeScreen(const pc::Console& console);
    void drawChangedRows(const pc::Adapter& adapter, const pc::FrameToPresent& frame);
    void noticeKeyHint(const pc::Console& console);
    void handOverTones(const pc::Console& console);
    void setWaiting(bool waiting);
    void catchUp(pc::Console& console);
    void waitForKey(pc::Console& console);

    pc::Pacing pacing_;
    // When the program last gave the browser the thread; none before its first call.
    std::optional<pc::Microseconds> lastYield_;
    bool waiting_ = false;
    // A key came since the program last had to be slept.
    bool keyArrived_ = false;
    bool startAgain_ = false;

    bool framePending_ = false;
    std::string shownText_;
    // The screen's pixels as the canvas shows them, RGBA, rewritten where they changed.
    pc::ScreenRenderer renderer_;
    std::vector<std::uint32_t> pixels_;
    pc::KeyHint shownHint_;
};

}  // namespace browser
