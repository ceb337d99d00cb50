// The moments at which the window presents frames: a fixed 60 Hz grid on the wall clock,
// so that the lateness of one sleep never moves the frames after it.
#pragma once

#include <cstdint>
#include <limits>

#include "pc/timing.h"

namespace window {

class FrameGrid {
  public:
    // The grid point at which the next frame may go out, for a change the program made at
    // wall-clock moment `changeMoment`, at wall-clock time `realNow`: the point after the
    // last frame's, or the first point at or after the change if that is later. A frame
    // that would go out more than half a frame after its point skips to the point nearest
    // `realNow`.
    pc::Microseconds due(pc::Microseconds changeMoment, pc::Microseconds realNow) const;
    // A frame was presented at `realNow`: it stands for the grid point nearest it.
    void presented(pc::Microseconds realNow) { last_ = nearestIndex(realNow); }

    // Grid point `index` (16 666 or 16 667 microseconds after the one before).
    static pc::Microseconds point(std::int64_t index) { return index * kSecond / kRate; }

  private:
    static constexpr std::int64_t kSecond = 1'000'000;
    static constexpr std::int64_t kRate = 60;
    // Wall-clock moments are positive: the steady clock counts from the machine's start.
    static std::int64_t nearestIndex(pc::Microseconds moment) {
        return (moment * kRate + kSecond / 2) / kSecond;
    }
    static std::int64_t firstIndexFrom(pc::Microseconds moment) {
        return (moment * kRate + kSecond - 1) / kSecond;
    }

    // The grid point of the last frame presented; none yet at first.
    std::int64_t last_ = std::numeric_limits<std::int64_t>::min() / 2;
};

}  // namespace window
