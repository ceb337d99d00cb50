// Virtual time that the emulated PC charges for its operations.
// The figures keep the proportions of the original machine: 1000 passes of an empty
// counted loop take about a second, and a keyboard poll is cheap but not free.
#pragma once

#include <cstdint>

namespace pc {

using Microseconds = std::int64_t;

// One frame of the colour graphics adapter's 60 Hz display.
inline constexpr Microseconds kFrameInterval = 1'000'000 / 60;

// One empty pollKey call. The answer field flips its mark every 50 empty polls,
// so this gives a blink half-period of a quarter second.
inline constexpr Microseconds kEmptyPollCost = 5'000;

// One pass of a counted empty loop (delayLoop).
inline constexpr Microseconds kLoopPassCost = 1'000;

// A drawing statement (line, box, fill, picture placement): the statement itself,
// plus a cost for every pixel it touches, so that animations are seen pass by pass.
// An interpreted LINE or PUT took about as long as four or five empty loop passes.
inline constexpr Microseconds kDrawStatementCost = 4'500;
inline constexpr Microseconds kDrawPixelCost = 2;

// One character written to the screen.
inline constexpr Microseconds kCharacterCost = 100;

}  // namespace pc
