// The emulated PC's virtual clock: microseconds since the console was switched on.
// Only the console advances it, by the time its operations cost (pc/timing.h).
#pragma once

#include "pc/timing.h"

namespace pc {

class Clock {
  public:
    Microseconds now() const { return now_; }

    // Moves virtual time on; a negative or zero duration leaves it where it is.
    void advance(Microseconds duration) {
        if (duration > 0)
            now_ += duration;
    }

  private:
    Microseconds now_ = 0;
};

}  // namespace pc
