// Virtual time against a front end's wall clock: the moment each virtual time falls due,
// how far the program runs ahead, and the moment the screen shows for its blink, which
// follows the wall clock while the program waits for a key.
#pragma once

#include "pc/timing.h"

namespace pc {

// A program further behind than this (a stall, a window being dragged, a hidden tab) is
// not raced to catch up: the clocks are set back in step instead.
inline constexpr Microseconds kLongestLag = 100'000;

// Both clocks in microseconds: real time from the front end's steady clock, virtual time
// from the console. The two run at the same rate from an anchor pair.
class WallClockAnchor {
  public:
    void start(Microseconds virtualNow, Microseconds realNow);
    bool started() const { return started_; }

    // The wall-clock moment at which the program's virtual time `virtualTime` falls due.
    Microseconds realFor(Microseconds virtualTime) const {
        return anchorReal_ + (virtualTime - anchorVirtual_);
    }
    // How far virtual time is ahead of the wall clock (negative when behind).
    Microseconds lead(Microseconds virtualNow, Microseconds realNow) const {
        return realFor(virtualNow) - realNow;
    }
    // Sets the clocks back in step when the program has fallen too far behind.
    void keepUp(Microseconds virtualNow, Microseconds realNow);
    // Lets the wall clock jump to the program's virtual time: the time it ran ahead did
    // nothing that shows (empty polls), and a key has come for it now.
    void skipLead(Microseconds virtualNow, Microseconds realNow);

    // The program waits for a key without spending virtual time (waitKey): the wall
    // clock goes on, and so does the blink. When the key comes both clocks are in step
    // from that moment, whatever lead or lag the program had before it waited.
    void beginKeyWait(Microseconds virtualNow, Microseconds realNow);
    void endKeyWait(Microseconds virtualNow, Microseconds realNow);

    // The moment the screen shows, for its blink phase: the virtual time the wall clock
    // has reached (never past the program's own), plus every key wait so far, less every
    // lead skipped. Setting the clocks in step never makes it jump.
    Microseconds shownTime(Microseconds virtualNow, Microseconds realNow) const;

  private:
    // Anchors the clocks at this pair, the shown time going on from where it is.
    void setInStep(Microseconds virtualNow, Microseconds realNow);

    bool started_ = false;
    Microseconds anchorReal_ = 0;
    Microseconds anchorVirtual_ = 0;
    bool inKeyWait_ = false;
    Microseconds keyWaitStart_ = 0;
    // The time shown when the key wait began.
    Microseconds keyWaitShown_ = 0;
    // What key waits added to the blink clock, less the leads skipped.
    Microseconds shownOffset_ = 0;
};

}  // namespace pc
