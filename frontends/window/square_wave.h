// The speaker's tones as samples: a square wave, as the PC's speaker made it, for each
// tone at the wall-clock moments it falls on, silence between tones.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "pc/pacing.h"

namespace window {

// Loud enough to hear, far from the harshness of a full-scale square wave.
inline constexpr std::int16_t kSquareWaveAmplitude = 6000;

// Fills `samples` (mono) for the stretch of wall-clock time that starts at `firstSampleTime`
// at `sampleRate` samples a second. `tones` (on the window's wall clock, wall_clock.h) are
// in order of start and do not overlap.
void fillSquareWave(std::span<std::int16_t> samples, double firstSampleTime, int sampleRate,
                    const std::vector<pc::WallClockTone>& tones);

}  // namespace window
