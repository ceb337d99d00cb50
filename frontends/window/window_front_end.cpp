// The window's one place to wait: sleeping in SDL_WaitEventTimeout until the next due
// moment (virtual time, a frame to present, a blink) or an event, never spinning.
#include "frontends/window/window_front_end.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <thread>
#include <utility>

#include <SDL.h>

#include "frontends/window/frame_grid.h"
#include "frontends/window/frame_log.h"
#include "frontends/window/key_translation.h"
#include "frontends/window/pacing.h"
#include "frontends/window/sdl_audio.h"
#include "frontends/window/sdl_display.h"
#include "frontends/window/sdl_video.h"
#include "pc/console.h"
#include "pc/idle_polling.h"

namespace window {
namespace {

using pc::Microseconds;

// Events are looked at no more often than this while the program runs on: a quarter of
// a frame, so a key is taken well within the frame after it was pressed, and looking
// (a round trip to the display) is not most of what a frame costs.
constexpr Microseconds kEventCheckInterval = 4'000;
// A wait shorter than this is not worth a sleep.
constexpr Microseconds kShortestSleep = 1'000;
// A key wait wakes at least this often even when nothing is due.
constexpr Microseconds kLongestSleep = 1'000'000;
// A frame this little ahead of its grid point goes out now rather than after a sleep.
constexpr Microseconds kFrameTolerance = 200;
// A sleep up to this long is an exact sleep on the clock, with the events taken after
// it: what an animation does between its frames. Only a longer one waits on the event
// queue, so a key or the window closing wakes it: waiting there costs several round
// trips to the display each time, more than all the rest of a frame.
constexpr Microseconds kLongestBlindSleep = kFrameInterval + 2'000;
// Waits on the event queue end this long before they are due (its timeout is in whole
// milliseconds, and it wakes late by up to one); an exact sleep does the rest.
constexpr Microseconds kExactWait = 2'000;

}  // namespace

struct WindowFrontEnd::Parts {
    explicit Parts(const WindowOptions& options)
        : display(options.title, options.scale, options.fullScreen),
          frameLog(options.frameLog),
          title(options.title),
          muted(options.mute) {
        if (!muted)
            openAudio();
        if (!audio && !muted && options.notices != nullptr) {
            *options.notices << "course: no sound: no audio device could be opened (" << whyNoSound
                             << "); the course goes on silently\n";
        }
    }

    void startClock(Microseconds realNow);
    void handleEvent(pc::Console& console, const SDL_Event& event);
    void takeEvents(pc::Console& console);
    void takeEventsNowAndThen(pc::Console& console, Microseconds realNow);
    void throwIfClosed() const;
    void useWindowKey(WindowKey key);
    void toggleMute();
    void openAudio() { audio = AudioOutput::open(whyNoSound); }
    void showTitle(const pc::Console& console);
    void handOverTones(const pc::Console& console, Microseconds realNow);
    bool blinkMatters(const pc::Adapter& adapter);
    void noticeChange(const pc::Console& console);
    bool frameWaiting(const pc::Console& console, Microseconds realNow);
    Microseconds changeMoment(const pc::Console& console, Microseconds realNow) const;
    Microseconds frameDue(const pc::Console& console, Microseconds realNow) const;
    void presentIfDue(const pc::Console& console, Microseconds realNow);
    void present(const pc::Console& console, Microseconds realNow);
    void presentBeforeMovingOn(pc::Console& console);
    Microseconds nextWake(const pc::Console& console, Microseconds realNow, Microseconds until);
    void sleepUntil(pc::Console& console, Microseconds wakeReal);
    void catchUp(pc::Console& console);
    void waitForKey(pc::Console& console);

    SdlVideo video;
    SdlDisplay display;
    std::unique_ptr<AudioOutput> audio;
    Pacer pacer;
    FrameLog frameLog;
    const std::string title;
    // The key hint in the title now; stale: the title is to be written again.
    std::string hintShown;
    bool titleStale = true;
    bool muted;
    // Why there is no sound when it was wanted, in SDL's words.
    std::string whyNoSound;
    // A window key was pressed: the character it may also type is not the course's.
    bool windowKeyPressed = false;

    bool closed = false;
    bool keyTyped = false;
    pc::IdlePolling idlePolling;
    bool redrawNeeded = true;
    Microseconds lastEventCheck = 0;
    FrameGrid grid;
    std::uint64_t presentedChange = 0;
    // The last change seen, and the virtual moment it was made.
    std::uint64_t lastSeenChange = 0;
    Microseconds changeVirtual = 0;
    Microseconds lastVirtual = 0;
    pc::BlinkPhase presentedPhase;
    std::uint64_t blinkCheckedChange = std::numeric_limits<std::uint64_t>::max();
    bool blinkMattersCached = false;
    std::size_t tonesHandedOver = 0;
    int frames = 0;
};

void WindowFrontEnd::Parts::startClock(Microseconds realNow) {
    // The first call comes when the program's first spending of time is over: the wall
    // clock starts from the moment that began.
    if (!pacer.started())
        pacer.start(lastVirtual, realNow);
}

void WindowFrontEnd::Parts::handleEvent(pc::Console& console, const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            closed = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    closed = true;
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESTORED:
                    redrawNeeded = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = event.key.keysym.sym;
            const Uint16 modifiers = event.key.keysym.mod;
            const WindowKey windowKey = windowKeyOf(key, modifiers);
            windowKeyPressed = windowKey != WindowKey::None;
            if (windowKeyPressed) {
                if (!event.key.repeat)
                    useWindowKey(windowKey);
            } else if (auto text = keyTextOfKeyPress(key, modifiers)) {
                // A key typed into a full buffer is lost, as on the PC.
                console.keyboard().press(*text);
                keyTyped = true;
            }
            break;
        }
        case SDL_TEXTINPUT:
            if (std::exchange(windowKeyPressed, false))
                break;
            for (const std::string& text : keyTextsOfTextInput(event.text.text)) {
                console.keyboard().press(text);
                keyTyped = true;
            }
            break;
        default:
            break;
    }
}

void WindowFrontEnd::Parts::useWindowKey(WindowKey key) {
    switch (key) {
        case WindowKey::FullScreen:
            display.toggleFullScreen();
            break;
        case WindowKey::Mute:
            toggleMute();
            break;
        case WindowKey::Bigger:
            display.changeScale(+1);
            break;
        case WindowKey::Smaller:
            display.changeScale(-1);
            break;
        case WindowKey::None:
            break;
    }
    redrawNeeded = true;
}

void WindowFrontEnd::Parts::toggleMute() {
    muted = !muted;
    if (muted) {
        audio.reset();
    } else {
        openAudio();
    }
    titleStale = true;
}

void WindowFrontEnd::Parts::showTitle(const pc::Console& console) {
    const std::string& hint = console.keyHint().text;
    if (!titleStale && hint == hintShown)
        return;
    hintShown = hint;
    titleStale = false;
    std::string text = title;
    if (muted)
        text += " (sound off)";
    else if (!audio)
        text += " (no sound)";
    if (!hint.empty())
        text += " \u2014 " + hint;
    display.setTitle(text);
}

void WindowFrontEnd::Parts::takeEvents(pc::Console& console) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handleEvent(console, event);
    lastEventCheck = wallClockNow();
    showTitle(console);
}

void WindowFrontEnd::Parts::takeEventsNowAndThen(pc::Console& console, Microseconds realNow) {
    if (realNow - lastEventCheck >= kEventCheckInterval)
        takeEvents(console);
}

void WindowFrontEnd::Parts::throwIfClosed() const {
    if (closed)
        throw pc::InputEnded("window closed");
}

void WindowFrontEnd::Parts::handOverTones(const pc::Console& console, Microseconds realNow) {
    const std::vector<pc::ToneSegment>& tones = console.speaker().tones();
    if (tones.size() < tonesHandedOver)
        tonesHandedOver = 0;
    if (tones.size() == tonesHandedOver) {
        if (audio)
            audio->restWhenSilent(realNow);
        return;
    }
    std::vector<ScheduledTone> scheduled;
    for (; tonesHandedOver < tones.size(); ++tonesHandedOver) {
        const pc::ToneSegment& tone = tones[tonesHandedOver];
        const Microseconds start = pacer.realFor(tone.start);
        const Microseconds end = start + tone.duration;
        // A tone the program left behind in the past is heard for what remains of it.
        if (end > realNow)
            scheduled.push_back({std::max(start, realNow), end, tone.frequencyHz});
    }
    if (audio)
        audio->add(scheduled);
}

bool WindowFrontEnd::Parts::blinkMatters(const pc::Adapter& adapter) {
    if (blinkCheckedChange != adapter.changeCount()) {
        blinkMattersCached = pc::blinkShows(adapter);
        blinkCheckedChange = adapter.changeCount();
    }
    return blinkMattersCached;
}

void WindowFrontEnd::Parts::noticeChange(const pc::Console& console) {
    const std::uint64_t change = console.adapter().changeCount();
    if (change != lastSeenChange) {
        lastSeenChange = change;
        // The operation that made the change began when the time it spent began.
        changeVirtual = lastVirtual;
    }
    lastVirtual = console.clock().now();
}

bool WindowFrontEnd::Parts::frameWaiting(const pc::Console& console, Microseconds realNow) {
    const pc::Adapter& adapter = console.adapter();
    if (redrawNeeded || adapter.changeCount() != presentedChange)
        return true;
    if (!blinkMatters(adapter))
        return false;
    const auto phase = pc::blinkPhaseAt(pacer.shownTime(console.clock().now(), realNow));
    return phase != presentedPhase;
}

Microseconds WindowFrontEnd::Parts::changeMoment(const pc::Console& console,
                                                 Microseconds realNow) const {
    // A change the program made ahead of the wall clock is shown when its moment comes; a
    // blink or a redraw is wanted now.
    const bool changed = console.adapter().changeCount() != presentedChange;
    return changed ? pacer.realFor(changeVirtual) : realNow;
}

Microseconds WindowFrontEnd::Parts::frameDue(const pc::Console& console,
                                             Microseconds realNow) const {
    return grid.due(changeMoment(console, realNow), realNow);
}

void WindowFrontEnd::Parts::presentIfDue(const pc::Console& console, Microseconds realNow) {
    if (frameWaiting(console, realNow) && realNow >= frameDue(console, realNow) - kFrameTolerance)
        present(console, realNow);
}

void WindowFrontEnd::Parts::present(const pc::Console& console, Microseconds realNow) {
    const pc::Adapter& adapter = console.adapter();
    const Microseconds shownChange = changeMoment(console, realNow);
    const auto phase = pc::blinkPhaseAt(pacer.shownTime(console.clock().now(), realNow));
    display.present(adapter, phase, redrawNeeded);
    presentedChange = adapter.changeCount();
    presentedPhase = phase;
    redrawNeeded = false;
    // The moment the frame went out, not the one it was asked for: a present that a busy
    // display held up would otherwise leave the next frame due at once, two in a row.
    grid.presented(shownChange, wallClockNow());
    ++frames;
    frameLog.framePresented(frames, adapter);
}

void WindowFrontEnd::Parts::presentBeforeMovingOn(pc::Console& console) {
    if (console.adapter().changeCount() == presentedChange)
        return;
    Microseconds realNow = wallClockNow();
    const Microseconds due = frameDue(console, realNow);
    // What the program does next falls on a later frame than the one waiting: that frame
    // goes out first, at its grid point, with only the changes made before it.
    if (pacer.realFor(console.clock().now()) <= due)
        return;
    while (realNow < due - kFrameTolerance) {
        sleepUntil(console, due);
        throwIfClosed();
        realNow = wallClockNow();
    }
    // Even when the wake came so late that the grid would skip a point: the program is
    // past this frame's moment, and its next change belongs to a later frame.
    present(console, realNow);
}

Microseconds WindowFrontEnd::Parts::nextWake(const pc::Console& console, Microseconds realNow,
                                             Microseconds until) {
    Microseconds wake = until;
    if (frameWaiting(console, realNow))
        wake = std::min(wake, frameDue(console, realNow));
    if (blinkMatters(console.adapter())) {
        const Microseconds shown = pacer.shownTime(console.clock().now(), realNow);
        wake = std::min(wake, realNow + (pc::nextBlinkFlip(shown) - shown));
    }
    return wake;
}

void WindowFrontEnd::Parts::sleepUntil(pc::Console& console, Microseconds wakeReal) {
    const Microseconds remaining = std::min(wakeReal - wallClockNow(), kLongestSleep);
    if (remaining > kLongestBlindSleep) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>((remaining - kExactWait) / 1000))) {
            handleEvent(console, event);
            takeEvents(console);
        } else {
            // The wait looked at the display until its timeout: no event came.
            lastEventCheck = wallClockNow();
        }
    } else if (remaining > 0) {
        std::this_thread::sleep_until(
            std::chrono::steady_clock::time_point(std::chrono::microseconds(wakeReal)));
    }
    takeEventsNowAndThen(console, wallClockNow());
}

void WindowFrontEnd::Parts::catchUp(pc::Console& console) {
    keyTyped = false;
    for (;;) {
        const Microseconds realNow = wallClockNow();
        presentIfDue(console, realNow);
        Microseconds due = pacer.realFor(console.clock().now());
        if (idlePolling.idle() && console.keyboard().keyWaiting()) {
            // The polls ahead showed nothing: the program may have its key at once.
            pacer.skipLead(console.clock().now(), realNow);
            return;
        }
        // A key for a program that polls now and then: let it look soon; a long delay
        // still holds.
        if (keyTyped)
            due -= kFrameInterval;
        if (due - realNow < kShortestSleep)
            return;
        sleepUntil(console, nextWake(console, realNow, due));
        throwIfClosed();
    }
}

void WindowFrontEnd::Parts::waitForKey(pc::Console& console) {
    pacer.beginKeyWait(console.clock().now(), wallClockNow());
    while (!console.keyboard().keyWaiting()) {
        const Microseconds realNow = wallClockNow();
        presentIfDue(console, realNow);
        if (audio)
            audio->restWhenSilent(realNow);
        sleepUntil(console, nextWake(console, realNow, realNow + kLongestSleep));
        if (closed) {
            pacer.endKeyWait(wallClockNow());
            throwIfClosed();
        }
    }
    pacer.endKeyWait(wallClockNow());
}

WindowFrontEnd::WindowFrontEnd(const WindowOptions& options)
    : parts_(std::make_unique<Parts>(options)) {
    SDL_StartTextInput();
    parts_->display.presentBlank();
}

WindowFrontEnd::~WindowFrontEnd() = default;

void WindowFrontEnd::timePassed(pc::Console& console) {
    Parts& parts = *parts_;
    const Microseconds realNow = wallClockNow();
    parts.startClock(realNow);
    parts.noticeChange(console);
    parts.handOverTones(console, realNow);
    parts.takeEventsNowAndThen(console, realNow);
    parts.throwIfClosed();
    parts.showTitle(console);
    const Microseconds virtualNow = console.clock().now();
    parts.pacer.keepUp(virtualNow, realNow);
    parts.idlePolling.timeSpent(console.adapter().changeCount());
    parts.presentBeforeMovingOn(console);
    const Microseconds afterwards = wallClockNow();
    const Microseconds allowedLead =
        parts.idlePolling.idle() ? pc::IdlePolling::kLead : kFrameInterval;
    if (parts.pacer.lead(virtualNow, afterwards) >= allowedLead)
        parts.catchUp(console);
    else
        parts.presentIfDue(console, afterwards);
}

void WindowFrontEnd::keyboardEmpty(pc::Console& console, bool blocking) {
    Parts& parts = *parts_;
    const Microseconds realNow = wallClockNow();
    parts.startClock(realNow);
    parts.noticeChange(console);
    parts.handOverTones(console, realNow);
    if (blocking)
        parts.takeEvents(console);
    else
        parts.takeEventsNowAndThen(console, realNow);
    parts.throwIfClosed();
    parts.showTitle(console);
    if (!blocking)
        parts.idlePolling.pollFoundNothing();
    else if (!console.keyboard().keyWaiting())
        parts.waitForKey(console);
}

void WindowFrontEnd::keepPresentedFrames() {
    parts_->display.keepPresentedFrames();
}

const pc::RenderedScreen& WindowFrontEnd::lastPresentedFrame() const {
    return parts_->display.lastPresentedFrame();
}

std::string WindowFrontEnd::windowTitle() const {
    return parts_->display.title();
}

int WindowFrontEnd::framesPresented() const {
    return parts_->frames;
}

std::unique_ptr<pc::FrontEnd> makeWindowFrontEnd(const WindowOptions& options) {
    return std::make_unique<WindowFrontEnd>(options);
}

}  // namespace window
