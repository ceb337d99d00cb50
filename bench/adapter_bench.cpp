// Benchmarks of the display: drawing, text on the graphics screen, flood fill and
// rendering, each against copying the 64000-byte pixel buffer in the same run.
// Each benchmark reports "x_copy": its time per iteration over that of the copy.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "pc/adapter.h"
#include "pc/draw.h"
#include "pc/render.h"

namespace pc {
namespace {

// Nanoseconds per copy of the pixel buffer, measured once for the whole run: the fastest
// of several batches, so that a stray interruption does not flatter the other ratios.
double copyNanoseconds() {
    static const double measured = [] {
        Adapter adapter;
        adapter.enterMode(kGraphicsMode, 40);
        std::vector<std::uint8_t> target(kPixelCount);
        constexpr int kBatches = 10;
        constexpr int kCopiesPerBatch = 2000;
        double fastest = 0;
        for (int batch = 0; batch < kBatches; ++batch) {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kCopiesPerBatch; ++i) {
                std::memcpy(target.data(), adapter.pixels().data(), kPixelCount);
                benchmark::DoNotOptimize(target.data());
                benchmark::ClobberMemory();
            }
            const std::chrono::duration<double, std::nano> elapsed =
                std::chrono::steady_clock::now() - start;
            const double perCopy = elapsed.count() / kCopiesPerBatch;
            if (batch == 0 || perCopy < fastest)
                fastest = perCopy;
        }
        return fastest;
    }();
    return measured;
}

// Adds the ratio to the copy; the state's own timing gives the benchmark's time.
template <typename Body>
void timedAgainstCopy(benchmark::State& state, Body body) {
    const double copy = copyNanoseconds();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        body();
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    state.counters["x_copy"] = elapsed.count() / static_cast<double>(state.iterations()) / copy;
}

Adapter graphicsScreen() {
    Adapter adapter;
    adapter.enterMode(kGraphicsMode, 40);
    return adapter;
}

void BM_CopyPixelBuffer(benchmark::State& state) {
    Adapter adapter = graphicsScreen();
    std::vector<std::uint8_t> target(kPixelCount);
    timedAgainstCopy(state, [&] {
        std::memcpy(target.data(), adapter.pixels().data(), kPixelCount);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    });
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
