// The next frame's moment.
#include "frontends/window/frame_grid.h"

#include <algorithm>

namespace window {

pc::Microseconds FrameGrid::due(pc::Microseconds changeMoment, pc::Microseconds realNow) const {
    if (afterStillness(changeMoment))
        return changeMoment;
    // With start_ 0, last_ 1, a change at 20,000 and realNow 21,000, the candidates are 2, 2 and
    // 1: point 2, at 33,333.
    return start_ + point(std::max({last_ + 1, firstIndexFrom(changeMoment - start_),
                                    nearestIndex(realNow - start_)}));
}

void FrameGrid::presented(pc::Microseconds changeMoment, pc::Microseconds realNow) {
    // Must be tested before lastPresented_ changes below.
    if (afterStillness(changeMoment)) {
        start_ = realNow;
        last_ = 0;
    } else {
        last_ = nearestIndex(realNow - start_);
    }
    lastPresented_ = realNow;
}

}  // namespace window
