// The wall-clock anchor of virtual time, and key waits folded into the blink clock.
#include "frontends/window/pacing.h"

#include <algorithm>
#include <chrono>

namespace window {

// The steady clock is not moved when the system time is set, so differences between two readings
// stay valid for pacing.
pc::Microseconds wallClockNow() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void Pacer::start(pc::Microseconds virtualNow, pc::Microseconds realNow) {
    started_ = true;
    anchorReal_ = realNow;
    anchorVirtual_ = virtualNow;
}

// A program 40 ms behind keeps its anchor and may catch up; at 150 ms behind the lead is reset to
// 0. The blink does not jump, since shownTime is capped at virtualNow before and after.
void Pacer::keepUp(pc::Microseconds virtualNow, pc::Microseconds realNow) {
    if (lead(virtualNow, realNow) < -kLongestLag) {
        anchorReal_ = realNow;
        anchorVirtual_ = virtualNow;
    }
}

void Pacer::skipLead(pc::Microseconds virtualNow, pc::Microseconds realNow) {
    const pc::Microseconds skipped = lead(virtualNow, realNow);
    if (skipped <= 0)
        return;
    anchorReal_ = realNow;
    anchorVirtual_ = virtualNow;
    // Cancels the anchor's jump in shownTime. With both anchors 0, virtual 50000 and real 30000,
    // the screen shows 30000; afterwards it shows 50000 - 20000, the same.
    shownOffset_ -= skipped;
}

void Pacer::beginKeyWait(pc::Microseconds virtualNow, pc::Microseconds realNow) {
    if (inKeyWait_)
        return;
    // Must be read before inKeyWait_ is set, or shownTime would answer from the previous wait's
    // values.
    keyWaitShown_ = shownTime(virtualNow, realNow);
    inKeyWait_ = true;
    keyWaitStart_ = realNow;
}

void Pacer::endKeyWait(pc::Microseconds realNow) {
    if (!inKeyWait_)
        return;
    inKeyWait_ = false;
    const pc::Microseconds waited = realNow - keyWaitStart_;
    shownOffset_ += waited;
    // Virtual time stood still while the wall clock went on: the anchor moves with it.
    anchorReal_ += waited;
}

pc::Microseconds Pacer::shownTime(pc::Microseconds virtualNow, pc::Microseconds realNow) const {
    if (inKeyWait_)
        return keyWaitShown_ + (realNow - keyWaitStart_);
    const pc::Microseconds reached = anchorVirtual_ + (realNow - anchorReal_);
    return std::min(virtualNow, reached) + shownOffset_;
}

}  // namespace window
