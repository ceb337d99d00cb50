// The wall-clock anchor of virtual time, and key waits folded into the blink clock.
#include "pc/wall_clock_anchor.h"

#include <algorithm>

namespace pc {

void WallClockAnchor::start(Microseconds virtualNow, Microseconds realNow) {
    started_ = true;
    anchorReal_ = realNow;
    anchorVirtual_ = virtualNow;
}

void WallClockAnchor::keepUp(Microseconds virtualNow, Microseconds realNow) {
    if (lead(virtualNow, realNow) < -kLongestLag)
        setInStep(virtualNow, realNow);
}

void WallClockAnchor::skipLead(Microseconds virtualNow, Microseconds realNow) {
    if (lead(virtualNow, realNow) > 0)
        setInStep(virtualNow, realNow);
}

void WallClockAnchor::beginKeyWait(Microseconds virtualNow, Microseconds realNow) {
    if (inKeyWait_)
        return;
    keyWaitShown_ = shownTime(virtualNow, realNow);
    inKeyWait_ = true;
    keyWaitStart_ = realNow;
}

void WallClockAnchor::endKeyWait(Microseconds virtualNow, Microseconds realNow) {
    if (!inKeyWait_)
        return;
    // Virtual time stood still while the wall clock went on.
    setInStep(virtualNow, realNow);
    inKeyWait_ = false;
}

Microseconds WallClockAnchor::shownTime(Microseconds virtualNow, Microseconds realNow) const {
    if (inKeyWait_)
        return keyWaitShown_ + (realNow - keyWaitStart_);
    const Microseconds reached = anchorVirtual_ + (realNow - anchorReal_);
    return std::min(virtualNow, reached) + shownOffset_;
}

void WallClockAnchor::setInStep(Microseconds virtualNow, Microseconds realNow) {
    const Microseconds shown = shownTime(virtualNow, realNow);
    anchorReal_ = realNow;
    anchorVirtual_ = virtualNow;
    // In step, the wall clock has reached exactly the program's time.
    shownOffset_ = shown - virtualNow;
}

}  // namespace pc
