// The next frame's moment.
#include "pc/frame_grid.h"

#include <algorithm>

namespace pc {

Microseconds FrameGrid::due(Microseconds changeMoment, Microseconds realNow) const {
    if (afterStillness(changeMoment))
        return changeMoment;
    // With last_ at 3, a change 55000 and now 80000 microseconds after start_, the candidates are
    // 4, 4 and 5: due at 83333.
    return start_ + point(std::max({last_ + 1, firstIndexFrom(changeMoment - start_),
                                    nearestIndex(realNow - start_)}));
}

void FrameGrid::presented(Microseconds changeMoment, Microseconds realNow) {
    // Tested before lastPresented_ moves, so the same change takes the same branch here as in
    // due().
    if (afterStillness(changeMoment)) {
        presentedAtOnce(realNow);
        return;
    }
    last_ = nearestIndex(realNow - start_);
    lastPresented_ = realNow;
}

void FrameGrid::presentedAtOnce(Microseconds realNow) {
    start_ = realNow;
    last_ = 0;
    lastPresented_ = realNow;
}

}  // namespace pc
