// Benchmarks of the display: drawing, text on the graphics screen, flood fill and
// rendering, each against copying the 64000-byte pixel buffer in the same run: each
// reports "x_copy", its time per iteration over that of one copy, timed once a run by the
// loop BM_CopyPixelBuffer runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "pc/adapter.h"
#include "pc/draw.h"
#include "pc/render.h"

namespace pc {
namespace {

// One copy of the pixel buffer, the yardstick of every benchmark, kept from being
// optimised away.
void copyOnce(std::uint8_t* target, const std::uint8_t* source) {
    std::memcpy(target, source, kPixelCount);
    benchmark::DoNotOptimize(target);
    benchmark::ClobberMemory();
}

// Nanoseconds per copy of the pixel buffer, measured once, when the first benchmark asks,
// so that every ratio of a run has the same yardstick whichever benchmarks it runs.
double copyNanoseconds() {
    static const double measured = [] {
        std::vector<std::uint8_t> source(kPixelCount), target(kPixelCount);
        constexpr int kCopies = 20000;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kCopies; ++i)
            copyOnce(target.data(), source.data());
        const std::chrono::duration<double, std::nano> elapsed =
            std::chrono::steady_clock::now() - start;
        return elapsed.count() / kCopies;
    }();
    return measured;
}

// Runs the body as the benchmark and reports its time over that of the copy as "x_copy".
template <typename Body>
void timedAgainstCopy(benchmark::State& state, Body body) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        body();
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    const double perIteration = elapsed.count() / static_cast<double>(state.iterations());
    state.counters["x_copy"] = perIteration / copyNanoseconds();
}

Adapter graphicsScreen() {
    Adapter adapter;
    adapter.enterMode(kGraphicsMode, 40);
    return adapter;
}

void BM_CopyPixelBuffer(benchmark::State& state) {
    Adapter adapter = graphicsScreen();
    std::vector<std::uint8_t> target(kPixelCount);
    for (auto _ : state)
        copyOnce(target.data(), adapter.pixels().data());
}
BENCHMARK(BM_CopyPixelBuffer);

void BM_LineAcrossTheScreen(benchmark::State& state) {
    Adapter adapter = graphicsScreen();
    timedAgainstCopy(state,
                     [&] { benchmark::DoNotOptimize(drawLinePixels(adapter, 0, 0, 319, 199, 3)); });
}
BENCHMARK(BM_LineAcrossTheScreen);

void BM_FullScreenFloodFill(benchmark::State& state) {
    Adapter adapter = graphicsScreen();
    int colour = 1;
    timedAgainstCopy(state, [&] {
        // Alternate colours so that every pass fills the whole screen again.
        colour = colour == 1 ? 2 : 1;
        benchmark::DoNotOptimize(floodFillPixels(adapter, 160, 100, colour, 3));
    });
}
BENCHMARK(BM_FullScreenFloodFill);

void BM_FortyCharactersOnTheGraphicsScreen(benchmark::State& state) {
    Adapter adapter = graphicsScreen();
    timedAgainstCopy(state, [&] {
        for (int column = 0; column < 40; ++column) {
            adapter.putCharacter(12, column, static_cast<std::uint8_t>('A' + column % 26));
        }
        benchmark::DoNotOptimize(adapter.pixels().data());
    });
}
BENCHMARK(BM_FortyCharactersOnTheGraphicsScreen);

void renderBenchmark(benchmark::State& state, int mode, int columns) {
    Adapter adapter;
    adapter.enterMode(mode, columns);
    for (int row = 0; row < kTextRows; ++row) {
        for (int column = 0; column < columns; ++column) {
            adapter.putCharacter(row, column, static_cast<std::uint8_t>(row * 7 + column));
        }
    }
    RenderedScreen frame;
    timedAgainstCopy(state, [&] {
        renderScreen(adapter, BlinkPhase{}, frame);
        benchmark::DoNotOptimize(frame.pixels.data());
    });
}

void BM_RenderGraphicsScreen(benchmark::State& state) {
    renderBenchmark(state, kGraphicsMode, 40);
}
BENCHMARK(BM_RenderGraphicsScreen);

void BM_RenderText40(benchmark::State& state) {
    renderBenchmark(state, kTextMode, 40);
}
BENCHMARK(BM_RenderText40);

void BM_RenderText80(benchmark::State& state) {
    renderBenchmark(state, kTextMode, 80);
}
BENCHMARK(BM_RenderText80);

}  // namespace
}  // namespace pc

BENCHMARK_MAIN();
