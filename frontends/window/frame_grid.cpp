// The next frame's grid point.
#include "frontends/window/frame_grid.h"

#include <algorithm>

namespace window {

pc::Microseconds FrameGrid::due(pc::Microseconds changeMoment, pc::Microseconds realNow) const {
    return point(std::max({last_ + 1, firstIndexFrom(changeMoment), nearestIndex(realNow)}));
}

}  // namespace window
