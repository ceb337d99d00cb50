// The steady clock, in the microseconds the emulated PC counts in.
#include "frontends/window/wall_clock.h"

#include <chrono>

namespace window {

pc::Microseconds wallClockNow() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace window
