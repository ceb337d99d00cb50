// The browser's one place to wait is pageSleep: the program yields the thread to the
// browser until its virtual time falls due (pc/pacing.h decides when) or a key comes.
// Frames are never drawn here but on the browser's animation frame, asked for only when
// something on the screen changed.
#include "frontends/browser/browser_front_end.h"

#include "frontends/browser/browser_keys.h"
#include "frontends/browser/page_bridge.h"
#include "pc/console.h"
#include "pc/screen_text.h"

namespace browser {
namespace {

using pc::Microseconds;

// A program that runs behind still gives the browser the thread this often.
constexpr Microseconds kLongestBusy = 50'000;
// The frame of a blink flip is asked for this long after the flip: a browser's timer and
// its coarsened clock may wake it a little before its time, which would find the flip
// still to come and cost an animation frame that draws nothing.
constexpr Microseconds kFlipLateness = 2'000;

}  // namespace

void BrowserFrontEnd::timePassed(pc::Console& console) {
    stopIfStartingAgain(console);
    programCalled(console);
    noticeKeyHint(console);
    if (!pacing_.timeSpent(console.clock().now(), console.adapter(), pageNow()))
        setWaiting(false);
    catchUp(console);
}

void BrowserFrontEnd::keyboardEmpty(pc::Console& console, bool blocking) {
    stopIfStartingAgain(console);
    programCalled(console);
    noticeKeyHint(console);
    setWaiting(true);
    if (!blocking) {
        pacing_.pollFoundNothing();
        return;
    }
    waitForKey(console);
    setWaiting(false);
}

bool BrowserFrontEnd::keyPressed(pc::Console& console, const std::string& key,
                                 bool withShortcutModifier) {
    const std::optional<std::string> text = keyTextOfBrowserKey(key, withShortcutModifier);
    if (!text)
        return false;
    // A key typed into a full buffer is lost, as on the PC; the course took it all the same.
    console.keyboard().press(*text);
    keyArrived_ = true;
    pacing_.keyTyped(console.adapter(), pageNow());
    setWaiting(false);
    return true;
}

void BrowserFrontEnd::presentFrame(const pc::Console& console) {
    framePending_ = false;
    const pc::Adapter& adapter = console.adapter();
    const Microseconds virtualNow = console.clock().now();
    const Microseconds realNow = pageNow();
    // The page itself asks for the frame of the next blink flip: a program waiting for a
    // key sleeps on, and the cursor blinks without waking it.
    if (const auto flip = pacing_.untilBlinkFlip(adapter, virtualNow, realNow))
        pageFrameAfter(*flip + kFlipLateness);
    if (!pacing_.frameWanted(adapter, virtualNow, realNow))
        return;
    const pc::FrameToPresent frame = pacing_.frameToPresent(adapter, virtualNow, realNow);
    drawChangedRows(adapter, frame);
    // The text mirror follows the screen's text, which changes far less often than its
    // pixels: only a different text reaches the page.
    if (pacing_.changeWaiting(adapter)) {
        std::string text = screenText(console);
        if (text != shownText_) {
            shownText_ = std::move(text);
            pageScreenText(shownText_);
        }
    }
    pacing_.framePresented(frame, pageNow());
}

void BrowserFrontEnd::drawChangedRows(const pc::Adapter& adapter, const pc::FrameToPresent& frame) {
    const int width = pc::renderedWidth(adapter);
    pixels_.resize(static_cast<std::size_t>(width) * pc::kRenderedHeight);
    const pc::ScreenRenderer::Rows& rows =
        renderer_.render(adapter, frame.phase,
                         pc::PixelTarget{pixels_.data(), width, pc::rgbaColours()}, frame.whole);
    if (rows.none())
        return;
    // The canvas keeps its pixels: only the band from the first changed row to the last
    // goes to it (a blinking cursor's eight rows of pixels, say).
    int first = 0;
    while (!rows.test(static_cast<std::size_t>(first)))
        ++first;
    int last = pc::kRenderedHeight - 1;
    while (!rows.test(static_cast<std::size_t>(last)))
        --last;
    pageDraw(pixels_.data(), width, pc::kRenderedHeight, first, last + 1 - first);
}

std::string BrowserFrontEnd::screenText(const pc::Console& console) const {
    std::string joined;
    for (const std::string& row : pc::screenText(console.adapter()))
        joined += row + "\n";
    return joined;
}

void BrowserFrontEnd::stopIfStartingAgain(pc::Console& console) {
    if (!startAgain_)
        return;
    startAgain_ = false;
    while (console.keyboard().take()) {
    }
    setWaiting(false);
    throw StartAgain();
}

void BrowserFrontEnd::programCalled(const pc::Console& console) {
    const Microseconds realNow = pageNow();
    if (!lastYield_)
        lastYield_ = realNow;
    pacing_.programCalled(console.clock().now(), console.adapter(), realNow);
    noticeScreen(console);
    handOverTones(console);
}

void BrowserFrontEnd::noticeScreen(const pc::Console& console) {
    if (framePending_ || !pacing_.frameWanted(console.adapter(), console.clock().now(), pageNow()))
        return;
    framePending_ = true;
    pageRequestFrame();
}

void BrowserFrontEnd::noticeKeyHint(const pc::Console& console) {
    if (console.keyHint() == shownHint_)
        return;
    shownHint_ = console.keyHint();
    pageKeyHint(shownHint_.text, shownHint_.keys, shownHint_.typing);
}

void BrowserFrontEnd::handOverTones(const pc::Console& console) {
    // The page sounds what remains of a tone already begun, and nothing of one that ended.
    for (const pc::WallClockTone& tone : pacing_.newTones(console.speaker().tones()))
        pageTone(tone.start, tone.end - tone.start, tone.frequencyHz);
}

void BrowserFrontEnd::setWaiting(bool waiting) {
    if (waiting == waiting_)
        return;
    waiting_ = waiting;
    pageWaiting(waiting);
}

void BrowserFrontEnd::catchUp(pc::Console& console) {
    keyArrived_ = false;
    if (!pacing_.farAhead(console.clock().now(), pageNow())) {
        if (pageNow() - *lastYield_ >= kLongestBusy) {
            pageSleep(0);
            lastYield_ = pageNow();
        }
        return;
    }
    for (;;) {
        const Microseconds realNow = pageNow();
        const pc::CatchUpStep step = pacing_.catchUp(console.clock().now(), realNow, keyArrived_);
        if (step.goOn)
            return;
        pageSleep(step.wakeAt - realNow);
        lastYield_ = pageNow();
        noticeScreen(console);
    }
}

void BrowserFrontEnd::waitForKey(pc::Console& console) {
    // Virtual time stands still while the learner thinks; the page's clock goes on, and
    // the two are put back in step when the key comes.
    const Microseconds virtualNow = console.clock().now();
    pacing_.keyWaitBegins(virtualNow, pageNow());
    while (!console.keyboard().keyWaiting()) {
        noticeScreen(console);
        pageSleep(pc::kLongestSleep);
        stopIfStartingAgain(console);
    }
    pacing_.keyWaitEnds(virtualNow, pageNow());
    lastYield_ = pageNow();
}

}  // namespace browser
