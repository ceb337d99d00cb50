// The moments at which the window presents frames: while the screen animates, a fixed
// 60 Hz grid on the wall clock, so that the lateness of one sleep never moves the frames
// after it; a change after the screen has been still for a frame goes out at once, and
// the grid starts again from that frame.
#pragma once

#include <cstdint>
#include <limits>

#include "pc/timing.h"

namespace window {

class FrameGrid {
  public:
    // The moment at which the next frame may go out, for a change the program made at
    // wall-clock moment `changeMoment`, at wall-clock time `realNow`. A change a frame or
    // more after the last frame presented is due at its own moment. Otherwise the frame
    // is due at the grid point after the last frame's, or at the first point at or after
    // the change if that is later; a frame that would go out more than half a frame after
    // its point skips to the point nearest `realNow`.
    pc::Microseconds due(pc::Microseconds changeMoment, pc::Microseconds realNow) const;
    // A frame showing the change made at `changeMoment` was presented at `realNow`: it
    // stands for the grid point nearest it, or starts the grid when it went out at once.
    void presented(pc::Microseconds changeMoment, pc::Microseconds realNow);

    // Grid point `index` (16 666 or 16 667 microseconds after the one before) of a grid
    // that starts at 0.
    static pc::Microseconds point(std::int64_t index) { return index * kSecond / kRate; }

  private:
    static constexpr std::int64_t kSecond = 1'000'000;
    static constexpr std::int64_t kRate = 60;
    static constexpr pc::Microseconds kFrame = kSecond / kRate;
    // Moments after the grid's start are positive; earlier ones round towards it, which
    // only ever concerns indices below the last frame's.
    static std::int64_t nearestIndex(pc::Microseconds sinceStart) {
        return (sinceStart * kRate + kSecond / 2) / kSecond;
    }
    static std::int64_t firstIndexFrom(pc::Microseconds sinceStart) {
        return (sinceStart * kRate + kSecond - 1) / kSecond;
    }
    bool afterStillness(pc::Microseconds changeMoment) const {
        return changeMoment - lastPresented_ >= kFrame;
    }

    // The wall-clock moment of the grid's point 0: the first frame after stillness.
    pc::Microseconds start_ = 0;
    // The grid point of the last frame presented, and the moment it went out; none yet.
    std::int64_t last_ = 0;
    pc::Microseconds lastPresented_ = std::numeric_limits<pc::Microseconds>::min() / 2;
};

}  // namespace window
