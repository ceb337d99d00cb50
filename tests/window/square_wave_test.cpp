// The speaker's square wave: the tone's frequency, its start and end on the wall clock,
// and silence between tones.
#include <gtest/gtest.h>

#include <vector>

#include "frontends/window/square_wave.h"

namespace {

constexpr int kRate = 44100;

int risingEdges(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    int edges = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        if (samples[i - 1] <= 0 && samples[i] > 0)
            ++edges;
    }
    return edges;
}

TEST(SquareWaveTest, AToneSoundsAtItsFrequencyBetweenItsStartAndEnd) {
    // One second of samples from t = 1 s; an 800 Hz tone from 1.25 s to 1.5 s.
    std::vector<std::int16_t> samples(kRate);
    window::fillSquareWave(samples, 1e6, kRate, {{1'250'000, 1'500'000, 800.0}});
    const std::size_t start = kRate / 4;
    const std::size_t end = kRate / 2;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (i < start || i >= end)
            ASSERT_EQ(samples[i], 0) << "sample " << i;
        else
            ASSERT_EQ(std::abs(samples[i]), window::kSquareWaveAmplitude) << "sample " << i;
    }
    // 0.25 s at 800 Hz: 200 cycles, the first starting on the tone's first sample.
    EXPECT_EQ(risingEdges(samples, start - 1, end), 200);
}

TEST(SquareWaveTest, TonesBackToBackEachKeepTheirFrequency) {
    std::vector<std::int16_t> samples(kRate);
    window::fillSquareWave(samples, 0, kRate, {{0, 500'000, 200.0}, {500'000, 1'000'000, 1000.0}});
    EXPECT_EQ(risingEdges(samples, 0, kRate / 2), 99);  // the first edge is sample 0 itself
    EXPECT_EQ(risingEdges(samples, kRate / 2 - 1, kRate), 500);
}

TEST(SquareWaveTest, ToneAlreadyOverBeforeTheStretchIsSilent) {
    std::vector<std::int16_t> samples(512, 1);
    window::fillSquareWave(samples, 2e6, kRate, {{0, 1'000'000, 440.0}});
    for (std::int16_t sample : samples)
        ASSERT_EQ(sample, 0);
}

}  // namespace
