// Square wave synthesis: each sample takes the level of the half cycle it falls in,
// counted from its tone's start, so every tone begins on a rising edge.
#include "frontends/window/square_wave.h"

#include <cmath>

namespace window {

void fillSquareWave(std::span<std::int16_t> samples, double firstSampleTime, int sampleRate,
                    const std::vector<pc::WallClockTone>& tones) {
    const double sampleLength = 1e6 / sampleRate;
    std::size_t next = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double time = firstSampleTime + static_cast<double>(i) * sampleLength;
        while (next < tones.size() && tones[next].end <= time)
            ++next;
        std::int16_t level = 0;
        if (next < tones.size() && tones[next].start <= time) {
            const double cycles = (time - tones[next].start) * tones[next].frequencyHz / 1e6;
            level = cycles - std::floor(cycles) < 0.5
                        ? kSquareWaveAmplitude
                        : static_cast<std::int16_t>(-kSquareWaveAmplitude);
        }
        samples[i] = level;
    }
}

}  // namespace window
