// The window's wall clock, against which it paces virtual time and places the tones.
#pragma once

#include "pc/timing.h"

namespace window {

// Now on the steady wall clock, in microseconds.
pc::Microseconds wallClockNow();

}  // namespace window
