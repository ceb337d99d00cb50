// The next frame's moment.
#include "pc/frame_grid.h"

#include <algorithm>

namespace pc {

Microseconds FrameGrid::due(Microseconds changeMoment, Microseconds realNow) const {
    if (afterStillness(changeMoment))
        return changeMoment;
    return start_ + point(std::max({last_ + 1, firstIndexFrom(changeMoment - start_),
                                    nearestIndex(realNow - start_)}));
}

void FrameGrid::presented(Microseconds changeMoment, Microseconds realNow) {
    if (afterStillness(changeMoment)) {
        start_ = realNow;
        last_ = 0;
    } else {
        last_ = nearestIndex(realNow - start_);
    }
    lastPresented_ = realNow;
}

}  // namespace pc
