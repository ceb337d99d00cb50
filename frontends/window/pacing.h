// Virtual time against the wall clock: when the program is ahead the window sleeps, and
// the blink phase shown follows the wall clock while the program waits for a key.
#pragma once

#include "pc/timing.h"

namespace window {

// Now on the steady wall clock, in microseconds.
pc::Microseconds wallClockNow();

// One frame of the 60 Hz display: the most often a frame is presented, and how far the
// program may run ahead of the wall clock before the window sleeps.
inline constexpr pc::Microseconds kFrameInterval = 1'000'000 / 60;
// A program further behind than this (a stall, the window being dragged) is not raced
// to catch up: the clock is set back in step instead.
inline constexpr pc::Microseconds kLongestLag = 100'000;

// Both clocks in microseconds: real time from a steady clock, virtual time from the
// console. The two run at the same rate from an anchor pair.
class Pacer {
  public:
    void start(pc::Microseconds virtualNow, pc::Microseconds realNow);
    bool started() const { return started_; }

    // The wall-clock moment at which the program's virtual time `virtualTime` falls due.
    pc::Microseconds realFor(pc::Microseconds virtualTime) const {
        return anchorReal_ + (virtualTime - anchorVirtual_);
    }
    // How far virtual time is ahead of the wall clock (negative when behind).
    pc::Microseconds lead(pc::Microseconds virtualNow, pc::Microseconds realNow) const {
        return realFor(virtualNow) - realNow;
    }
    // Sets the clocks back in step when the program has fallen too far behind.
    void keepUp(pc::Microseconds virtualNow, pc::Microseconds realNow);
    // Lets the wall clock jump to the program's virtual time: the time it ran ahead did
    // nothing that shows (empty polls), and a key has come for it now. The blink goes on
    // without a jump.
    void skipLead(pc::Microseconds virtualNow, pc::Microseconds realNow);

    // The program waits for a key without spending virtual time (waitKey): the wall
    // clock goes on, and so does the blink, and afterwards both clocks are in step again.
    void beginKeyWait(pc::Microseconds virtualNow, pc::Microseconds realNow);
    void endKeyWait(pc::Microseconds realNow);

    // The moment the screen shows, for its blink phase: the virtual time the wall clock
    // has reached (never past the program's own), plus every key wait so far, less every
    // lead skipped.
    pc::Microseconds shownTime(pc::Microseconds virtualNow, pc::Microseconds realNow) const;

  private:
    bool started_ = false;
    pc::Microseconds anchorReal_ = 0;
    pc::Microseconds anchorVirtual_ = 0;
    bool inKeyWait_ = false;
    pc::Microseconds keyWaitStart_ = 0;
    // The virtual time shown when the key wait began.
    pc::Microseconds keyWaitShown_ = 0;
    // What key waits added to the blink clock, less the leads skipped.
    pc::Microseconds shownOffset_ = 0;
};

}  // namespace window
