// The window's one place to wait: sleeping in SDL_WaitEventTimeout until the next due
// moment (virtual time, a frame to present, a blink: pc/pacing.h decides which) or an
// event, never spinning.
#include "frontends/window/window_front_end.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <SDL.h>

#include "frontends/window/frame_log.h"
#include "frontends/window/key_translation.h"
#include "frontends/window/sdl_audio.h"
#include "frontends/window/sdl_display.h"
#include "frontends/window/sdl_video.h"
#include "frontends/window/wall_clock.h"
#include "pc/console.h"
#include "pc/pacing.h"

namespace window {
namespace {

using pc::Microseconds;

// Events are looked at no more often than this while the program runs on: a quarter of
// a frame, so a key is taken well within the frame after it was pressed, and looking
// (a round trip to the display) is not most of what a frame costs.
constexpr Microseconds kEventCheckInterval = 4'000;
// A sleep up to this long is an exact sleep on the clock, with the events taken after
// it: what an animation does between its frames. Only a longer one waits on the event
// queue, so a key or the window closing wakes it: waiting there costs several round
// trips to the display each time, more than all the rest of a frame.
constexpr Microseconds kLongestBlindSleep = pc::kFrameInterval + 2'000;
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

    void programCalled(const pc::Console& console, Microseconds realNow);
    void handleEvent(pc::Console& console, const SDL_Event& event);
    void keyCame(const pc::Console& console);
    void takeEvents(pc::Console& console);
    void takeEventsNowAndThen(pc::Console& console, Microseconds realNow);
    void throwIfClosed() const;
    void useWindowKey(WindowKey key);
    void toggleMute();
    void openAudio() { audio = AudioOutput::open(whyNoSound); }
    void showTitle(const pc::Console& console);
    void handOverTones(const pc::Console& console, Microseconds realNow);
    void presentIfDue(const pc::Console& console, Microseconds realNow);
    void present(const pc::Console& console, Microseconds realNow);
    void presentBeforeMovingOn(pc::Console& console);
    void sleepUntil(pc::Console& console, Microseconds wakeReal);
    void catchUp(pc::Console& console);
    void waitForKey(pc::Console& console);

    SdlVideo video;
    SdlDisplay display;
    std::unique_ptr<AudioOutput> audio;
    pc::Pacing pacing;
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
    // A key was typed since the program last had to be slept.
    bool keyTyped = false;
    Microseconds lastEventCheck = 0;
    int frames = 0;
};

void WindowFrontEnd::Parts::programCalled(const pc::Console& console, Microseconds realNow) {
    pacing.programCalled(console.clock().now(), console.adapter(), realNow);
    handOverTones(console, realNow);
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
                    pacing.redrawWanted();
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
                keyCame(console);
            }
            break;
        }
        case SDL_TEXTINPUT:
            if (std::exchange(windowKeyPressed, false))
                break;
            for (const std::string& text : keyTextsOfTextInput(event.text.text)) {
                console.keyboard().press(text);
                keyCame(console);
            }
            break;
        default:
            break;
    }
}

void WindowFrontEnd::Parts::keyCame(const pc::Console& console) {
    keyTyped = true;
    pacing.keyTyped(console.adapter(), wallClockNow());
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
    pacing.redrawWanted();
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
    std::vector<pc::WallClockTone> tones = pacing.newTones(console.speaker().tones());
    if (tones.empty()) {
        if (audio)
            audio->restWhenSilent(realNow);
        return;
    }
    // A tone the program left behind in the past is heard for what remains of it.
    std::erase_if(tones, [&](const pc::WallClockTone& tone) { return tone.end <= realNow; });
    for (pc::WallClockTone& tone : tones)
        tone.start = std::max(tone.start, realNow);
    if (audio)
        audio->add(tones);
}

void WindowFrontEnd::Parts::presentIfDue(const pc::Console& console, Microseconds realNow) {
    if (pacing.frameDueNow(console.adapter(), console.clock().now(), realNow))
        present(console, realNow);
}

void WindowFrontEnd::Parts::present(const pc::Console& console, Microseconds realNow) {
    const pc::Adapter& adapter = console.adapter();
    const pc::FrameToPresent frame = pacing.frameToPresent(adapter, console.clock().now(), realNow);
    display.present(adapter, frame.phase, frame.whole);
    pacing.framePresented(frame, wallClockNow());
    ++frames;
    frameLog.framePresented(frames, adapter);
}

void WindowFrontEnd::Parts::presentBeforeMovingOn(pc::Console& console) {
    const pc::Adapter& adapter = console.adapter();
    const Microseconds virtualNow = console.clock().now();
    Microseconds realNow = wallClockNow();
    std::optional<Microseconds> due = pacing.frameBeforeMovingOn(adapter, virtualNow, realNow);
    if (!due)
        return;
    while (realNow < *due - pc::kFrameTolerance) {
        keyTyped = false;
        sleepUntil(console, *due);
        throwIfClosed();
        realNow = wallClockNow();
        // A key brings the frame sooner, when the program drew it ahead on empty polls.
        if (keyTyped) {
            const std::optional<Microseconds> sooner =
                pacing.frameBeforeMovingOn(adapter, virtualNow, realNow);
            if (!sooner)
                return;
            due = std::min(*due, *sooner);
        }
    }
    // Even when the wake came so late that the grid would skip a point: the program is
    // past this frame's moment, and its next change belongs to a later frame.
    present(console, realNow);
}

void WindowFrontEnd::Parts::sleepUntil(pc::Console& console, Microseconds wakeReal) {
    const Microseconds remaining = std::min(wakeReal - wallClockNow(), pc::kLongestSleep);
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
        const Microseconds virtualNow = console.clock().now();
        const pc::CatchUpStep step = pacing.catchUp(virtualNow, realNow, keyTyped);
        if (step.goOn)
            return;
        sleepUntil(console, pacing.nextWake(console.adapter(), virtualNow, realNow, step.wakeAt));
        throwIfClosed();
    }
}

void WindowFrontEnd::Parts::waitForKey(pc::Console& console) {
    const Microseconds virtualNow = console.clock().now();
    pacing.keyWaitBegins(virtualNow, wallClockNow());
    while (!console.keyboard().keyWaiting()) {
        const Microseconds realNow = wallClockNow();
        presentIfDue(console, realNow);
        if (audio)
            audio->restWhenSilent(realNow);
        sleepUntil(console, pacing.nextWake(console.adapter(), virtualNow, realNow,
                                            realNow + pc::kLongestSleep));
        if (closed) {
            pacing.keyWaitEnds(virtualNow, wallClockNow());
            throwIfClosed();
        }
    }
    pacing.keyWaitEnds(virtualNow, wallClockNow());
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
    parts.programCalled(console, realNow);
    parts.takeEventsNowAndThen(console, realNow);
    parts.throwIfClosed();
    parts.showTitle(console);
    const Microseconds virtualNow = console.clock().now();
    parts.pacing.timeSpent(virtualNow, console.adapter(), realNow);
    parts.presentBeforeMovingOn(console);
    const Microseconds afterwards = wallClockNow();
    if (parts.pacing.farAhead(virtualNow, afterwards))
        parts.catchUp(console);
    else
        parts.presentIfDue(console, afterwards);
}

void WindowFrontEnd::keyboardEmpty(pc::Console& console, bool blocking) {
    Parts& parts = *parts_;
    const Microseconds realNow = wallClockNow();
    parts.programCalled(console, realNow);
    if (blocking)
        parts.takeEvents(console);
    else
        parts.takeEventsNowAndThen(console, realNow);
    parts.throwIfClosed();
    parts.showTitle(console);
    if (!blocking)
        parts.pacing.pollFoundNothing();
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
