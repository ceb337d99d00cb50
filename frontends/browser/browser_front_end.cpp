// The browser's one place to wait is pageSleep: the program yields the thread to the
// browser until its virtual time falls due, a blink flips or a key comes. Frames are
// never drawn here but on the browser's animation frame, asked for only when something
// on the screen changed.
#include "frontends/browser/browser_front_end.h"

#include <algorithm>

#include "frontends/browser/browser_keys.h"
#include "frontends/browser/page_bridge.h"
#include "pc/console.h"
#include "pc/screen_text.h"

namespace browser {
namespace {

using pc::Microseconds;

// One frame of the browser's 60 Hz display: how far the program may run ahead of the
// page's clock before it sleeps.
constexpr Microseconds kFrameInterval = 1'000'000 / 60;
// A program further behind than this (a stall, a hidden tab) is not raced to catch up.
constexpr Microseconds kLongestLag = 100'000;
// A program that runs behind still gives the browser the thread this often.
constexpr Microseconds kLongestBusy = 50'000;
// A wait shorter than this is not worth a sleep.
constexpr Microseconds kShortestSleep = 1'000;
// A key wait wakes this seldom; keys wake it at once.
constexpr Microseconds kLongestSleep = 1'000'000;

}  // namespace

void BrowserFrontEnd::timePassed(pc::Console& console) {
    stopIfStartingAgain(console);
    startClocks(console);
    const Microseconds realNow = pageNow();
    const Microseconds virtualNow = console.clock().now();
    noticeScreen(console);
    noticeKeyHint(console);
    handOverTones(console);

    if (!idlePolling_.timeSpent(console.adapter().changeCount()))
        setWaiting(false);

    if (realFor(virtualNow) - realNow < -kLongestLag) {
        anchorReal_ = realNow;
        anchorVirtual_ = virtualNow;
    }
    catchUp(console, idlePolling_.idle() ? pc::IdlePolling::kLead : kFrameInterval);
}

void BrowserFrontEnd::keyboardEmpty(pc::Console& console, bool blocking) {
    stopIfStartingAgain(console);
    startClocks(console);
    noticeScreen(console);
    noticeKeyHint(console);
    handOverTones(console);
    setWaiting(true);
    if (!blocking) {
        idlePolling_.pollFoundNothing();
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
    setWaiting(false);
    return true;
}

void BrowserFrontEnd::presentFrame(const pc::Console& console) {
    framePending_ = false;
    const pc::Adapter& adapter = console.adapter();
    const pc::BlinkPhase phase = blinkPhaseNow();
    // The page itself asks for the frame of the next blink flip: a program waiting for a
    // key sleeps on, and the cursor blinks without waking it.
    if (const Microseconds flip = untilBlinkFlip(console); flip >= 0)
        pageFrameAfter(std::max(flip, kShortestSleep));
    if (adapter.changeCount() == presentedChange_ && (phase == presentedPhase_ || !blinkShows_))
        return;
    pc::renderScreen(adapter, phase, rendered_);
    pageDraw(rendered_.pixels.data(), rendered_.width, rendered_.height);
    presentedPhase_ = phase;
    if (adapter.changeCount() != presentedChange_) {
        presentedChange_ = adapter.changeCount();
        // The text mirror follows the screen's text, which changes far less often than
        // its pixels: only a different text reaches the page.
        std::string text = screenText(console);
        if (text != shownText_) {
            shownText_ = std::move(text);
            pageScreenText(shownText_);
        }
    }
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

void BrowserFrontEnd::startClocks(const pc::Console& console) {
    if (started_)
        return;
    started_ = true;
    anchorReal_ = pageNow();
    anchorVirtual_ = console.clock().now();
    blinkOrigin_ = anchorReal_;
    lastYield_ = anchorReal_;
}

void BrowserFrontEnd::noticeScreen(const pc::Console& console) {
    if (framePending_)
        return;
    const pc::Adapter& adapter = console.adapter();
    bool due = adapter.changeCount() != presentedChange_;
    if (!due && untilBlinkFlip(console) >= 0)
        due = blinkPhaseNow() != presentedPhase_;
    if (due) {
        framePending_ = true;
        pageRequestFrame();
    }
}

void BrowserFrontEnd::noticeKeyHint(const pc::Console& console) {
    if (console.keyHint() == shownHint_)
        return;
    shownHint_ = console.keyHint();
    pageKeyHint(shownHint_.text, shownHint_.keys, shownHint_.typing);
}

void BrowserFrontEnd::handOverTones(const pc::Console& console) {
    const std::vector<pc::ToneSegment>& tones = console.speaker().tones();
    for (; tonesHandedOver_ < tones.size(); ++tonesHandedOver_) {
        const pc::ToneSegment& tone = tones[tonesHandedOver_];
        pageTone(realFor(tone.start), tone.duration, tone.frequencyHz);
    }
}

void BrowserFrontEnd::setWaiting(bool waiting) {
    if (waiting == waiting_)
        return;
    waiting_ = waiting;
    pageWaiting(waiting);
}

void BrowserFrontEnd::catchUp(pc::Console& console, Microseconds allowedLead) {
    keyArrived_ = false;
    for (;;) {
        const Microseconds realNow = pageNow();
        const Microseconds lead = realFor(console.clock().now()) - realNow;
        if (idlePolling_.idle() && keyArrived_) {
            // The polls ahead showed nothing: the program may have its key at once.
            anchorReal_ = realNow;
            anchorVirtual_ = console.clock().now();
            return;
        }
        if (lead < allowedLead || lead < kShortestSleep) {
            if (realNow - lastYield_ >= kLongestBusy) {
                pageSleep(0);
                lastYield_ = pageNow();
            }
            return;
        }
        allowedLead = kShortestSleep;
        pageSleep(lead);
        lastYield_ = pageNow();
        noticeScreen(console);
    }
}

void BrowserFrontEnd::waitForKey(pc::Console& console) {
    // Virtual time stands still while the learner thinks; the page's clock goes on, and
    // the two are put back in step when the key comes.
    while (!console.keyboard().keyWaiting()) {
        noticeScreen(console);
        pageSleep(kLongestSleep);
        stopIfStartingAgain(console);
    }
    anchorReal_ = pageNow();
    anchorVirtual_ = console.clock().now();
    lastYield_ = anchorReal_;
}

pc::BlinkPhase BrowserFrontEnd::blinkPhaseNow() const {
    return pc::blinkPhaseAt(pageNow() - blinkOrigin_);
}

Microseconds BrowserFrontEnd::untilBlinkFlip(const pc::Console& console) {
    if (blinkCheckedChange_ != console.adapter().changeCount()) {
        blinkShows_ = pc::blinkShows(console.adapter());
        blinkCheckedChange_ = console.adapter().changeCount();
    }
    if (!blinkShows_)
        return -1;
    const Microseconds shown = pageNow() - blinkOrigin_;
    return pc::nextBlinkFlip(shown) - shown;
}

}  // namespace browser
