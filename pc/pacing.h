// The pace of the emulated PC on a front end's wall clock, for the window and the browser
// alike: how far the program may run ahead before it is slept, when a frame is wanted and
// when it is due, which blink phase it shows, and where the speaker's tones fall. Every
// decision is over the times the front end passes in; the front end sleeps, presents and
// sounds with its own means, and tells which of them it did.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "pc/adapter.h"
#include "pc/frame_grid.h"
#include "pc/idle_polling.h"
#include "pc/render.h"
#include "pc/speaker.h"
#include "pc/timing.h"
#include "pc/wall_clock_anchor.h"

namespace pc {

// A wait shorter than this is not worth a sleep.
inline constexpr Microseconds kShortestSleep = 1'000;
// A program waiting for a key is woken at least this often, even when nothing is due.
inline constexpr Microseconds kLongestSleep = 1'000'000;

// A tone of the speaker placed on the wall clock.
struct WallClockTone {
    Microseconds start;
    Microseconds end;
    double frequencyHz;
};

// A frame about to be presented: the blink phase it shows, and whether the front end's
// picture is to be drawn whole (it was lost) rather than only where the screen changed.
struct FrameToPresent {
    BlinkPhase phase;
    bool whole = false;
    std::uint64_t changeCount = 0;
    // The wall-clock moment of the change it shows, or of the wish for it.
    Microseconds changeMoment = 0;
    // It shows the first change after a key.
    bool answersKey = false;
};

// What a front end does while the program is ahead of the wall clock: let it go on, or
// sleep until `wakeAt` (waking early for a key).
struct CatchUpStep {
    bool goOn = true;
    Microseconds wakeAt = 0;
};

class Pacing {
  public:
    // ---- What the program does, as each of its calls into the front end tells.

    // The program called the front end (timePassed or keyboardEmpty) at wall-clock
    // `realNow`, its virtual clock at `virtualNow`. Every call begins with this. The first
    // starts the wall clock from the moment the program's first spending of time began.
    void programCalled(Microseconds virtualNow, const Adapter& adapter, Microseconds realNow);
    // The call was timePassed. Sets the clocks back in step after a stall; returns whether
    // the time spent was an empty poll's.
    bool timeSpent(Microseconds virtualNow, const Adapter& adapter, Microseconds realNow);
    // The call was keyboardEmpty outside a key wait: the program polled and found no key.
    void pollFoundNothing() { idlePolling_.pollFoundNothing(); }
    // Whether the program has done nothing but poll since the screen last changed.
    bool idle() const { return idlePolling_.idle(); }

    // ---- Virtual time against the wall clock.

    // The wall-clock moment at which virtual time `virtualTime` falls due.
    Microseconds realFor(Microseconds virtualTime) const { return anchor_.realFor(virtualTime); }
    // Whether the program ran further ahead of the wall clock than it may, and must be
    // slept: a frame, or, while it only polls with the screen still, 200 ms.
    bool farAhead(Microseconds virtualNow, Microseconds realNow) const;
    // While the program is ahead: whether it goes on now or sleeps on. A key typed since
    // the program ran ahead lets one that polls now and then look a frame sooner.
    CatchUpStep catchUp(Microseconds virtualNow, Microseconds realNow, bool keyTyped);
    // A key reached the keyboard at `realNow`. The lead the program's empty polls ran up
    // is skipped: they found nothing, and the key is there now, so what the program did
    // after them (the answer field's mark drawn ahead, a delay begun) falls due that much
    // sooner, each with its own length. The first change after the key answers it and goes
    // out at once, whatever the frames before it.
    void keyTyped(const Adapter& adapter, Microseconds realNow);
    // The program waits for a key without spending virtual time (waitKey), from `realNow`
    // until the key comes; then both clocks are in step.
    void keyWaitBegins(Microseconds virtualNow, Microseconds realNow);
    void keyWaitEnds(Microseconds virtualNow, Microseconds realNow);

    // ---- Frames.

    // The front end's picture was lost (its window exposed or resized): a frame is wanted,
    // drawn whole.
    void redrawWanted() { redrawWanted_ = true; }
    // Whether the screen changed since the last frame presented (its blink aside).
    bool changeWaiting(const Adapter& adapter) const {
        return adapter.changeCount() != presentedChange_;
    }
    // Whether a frame is wanted: a change waits, a redraw was wanted, or the blink phase
    // flipped where the blink shows.
    bool frameWanted(const Adapter& adapter, Microseconds virtualNow, Microseconds realNow) const;
    // The wall-clock moment the wanted frame falls due: a change the program made ahead of
    // the wall clock when its moment comes, on the 60 Hz grid while the screen animates; a
    // blink or a redraw now.
    Microseconds frameDue(const Adapter& adapter, Microseconds realNow) const;
    // Whether a frame is wanted and due at `realNow`.
    bool frameDueNow(const Adapter& adapter, Microseconds virtualNow, Microseconds realNow) const;
    // The moment a frame with the change waiting must go out before the program goes on to
    // `virtualNow`: none when the program's next work still falls on that frame. A frame
    // shows the changes made before its moment and none after.
    std::optional<Microseconds> frameBeforeMovingOn(const Adapter& adapter, Microseconds virtualNow,
                                                    Microseconds realNow) const;
    // How long from `realNow` until the blink next changes what the screen shows; none
    // while it shows nothing.
    std::optional<Microseconds> untilBlinkFlip(const Adapter& adapter, Microseconds virtualNow,
                                               Microseconds realNow) const;
    // The earliest of `until`, the wanted frame's moment and the next blink flip: when a
    // front end that presents frames itself wakes.
    Microseconds nextWake(const Adapter& adapter, Microseconds virtualNow, Microseconds realNow,
                          Microseconds until) const;
    // The frame to present at `realNow`, and that it was presented at `presentedAt`.
    FrameToPresent frameToPresent(const Adapter& adapter, Microseconds virtualNow,
                                  Microseconds realNow) const;
    void framePresented(const FrameToPresent& frame, Microseconds presentedAt);

    // ---- Tones.

    // The tones of the speaker's log not handed on yet, on the wall clock.
    std::vector<WallClockTone> newTones(const std::vector<ToneSegment>& log);

  private:
    BlinkPhase blinkPhase(Microseconds virtualNow, Microseconds realNow) const {
        return blinkPhaseAt(anchor_.shownTime(virtualNow, realNow));
    }
    bool blinkShowsOn(const Adapter& adapter) const;
    Microseconds changeMoment(const Adapter& adapter, Microseconds realNow) const;
    bool answersKey(const Adapter& adapter) const {
        return keyUnanswered_ && adapter.changeCount() != keyChange_;
    }

    WallClockAnchor anchor_;
    IdlePolling idlePolling_;
    FrameGrid grid_;
    // The last change seen, and the virtual moment it was made.
    std::uint64_t lastSeenChange_ = 0;
    Microseconds changeVirtual_ = 0;
    // The virtual time at the program's last call.
    Microseconds lastVirtual_ = 0;
    // Where the program's last empty polls in a row took virtual time: to now while it
    // polls idly.
    Microseconds pollsEnd_ = 0;
    // A key came when the change count was `keyChange_`, and no frame has shown a change
    // made after it yet.
    bool keyUnanswered_ = false;
    std::uint64_t keyChange_ = 0;
    // What the last frame presented showed; nothing is presented yet.
    std::uint64_t presentedChange_ = 0;
    BlinkPhase presentedPhase_;
    bool redrawWanted_ = true;
    // Whether the blink shows on the screen of change count `blinkCheckedChange_`.
    mutable std::uint64_t blinkCheckedChange_ = ~std::uint64_t{0};
    mutable bool blinkShows_ = false;
    std::size_t tonesHandedOn_ = 0;
};

}  // namespace pc
