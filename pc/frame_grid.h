// The moments at which a front end presents frames: while the screen animates, a fixed
// 60 Hz grid on the wall clock, so that the lateness of one sleep never moves the frames
// after it; a change after the screen has been still for a frame goes out at once, and
// the grid starts again from that frame.
#pragma once

#include <cstdint>
#include <limits>

#include "pc/timing.h"

namespace pc {

// A frame this little ahead of its grid point goes out now rather than after a sleep.
inline constexpr Microseconds kFrameTolerance = 200;

class FrameGrid {
  public:
    // The moment at which the next frame may go out, for a change the program made at
    // wall-clock moment `changeMoment`, at wall-clock time `realNow`. A change a frame or
    // more after the last frame presented is due at its own moment. Otherwise the frame
    // is due at the grid point after the last frame's, or at the first point at or after
    // the change if that is later; a frame that would go out more than half a frame after
    // its point skips to the point nearest `realNow`.
    Microseconds due(Microseconds changeMoment, Microseconds realNow) const;
    // A frame showing the change made at `changeMoment` was presented at `realNow`: it
    // stands for the grid point nearest it, or starts the grid when it went out at once.
    void presented(Microseconds changeMoment, Microseconds realNow);
    // A frame that went out at once whatever the frames before it (it answers a key) was
    // presented at `realNow`: the grid starts again from it.
    void presentedAtOnce(Microseconds realNow);

    // Grid point `index` (16 666 or 16 667 microseconds after the one before) of a grid
    // that starts at 0.
    static Microseconds point(std::int64_t index) { return index * kSecond / kRate; }

  private:
    static constexpr std::int64_t kSecond = 1'000'000;
    static constexpr std::int64_t kRate = 60;
    static_assert(kFrameInterval == kSecond / kRate);
    // Moments after the grid's start are positive; earlier ones round towards it, which
    // only ever concerns indices below the last frame's.
    static std::int64_t nearestIndex(Microseconds sinceStart) {
        return (sinceStart * kRate + kSecond / 2) / kSecond;
    }
    static std::int64_t firstIndexFrom(Microseconds sinceStart) {
        return (sinceStart * kRate + kSecond - 1) / kSecond;
    }
    bool afterStillness(Microseconds changeMoment) const {
        return changeMoment - lastPresented_ >= kFrameInterval;
    }

    // The wall-clock moment of the grid's point 0: the first frame after stillness.
    Microseconds start_ = 0;
    // The grid point of the last frame presented, and the moment it went out; none yet.
    std::int64_t last_ = 0;
    Microseconds lastPresented_ = std::numeric_limits<Microseconds>::min() / 2;
};

}  // namespace pc
