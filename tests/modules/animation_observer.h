// Runs an animation module on a console the test can prepare beforehand and watches
// chosen pixels change on the virtual clock, the way a window would see them over time.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/console.h"
#include "tests/support/module_harness.h"

namespace course::testing {

struct WatchedPixel {
    int x;
    int y;
};

// The watched pixels' colours from `time` on, recorded whenever one of them changed.
struct PixelChange {
    pc::Microseconds time;
    std::vector<int> colours;
};

struct ObservedRun {
    std::string handedOffTo;  // empty when the keys ran out first
    std::vector<PixelChange> changes;
    std::vector<pc::ToneSegment> tones;
    int cursorRow = 0;
    int cursorColumn = 0;
    bool cursorVisible = true;
    std::vector<int> finalPixels;  // the whole graphics screen, row by row
};

using ConsoleSetup = std::function<void(pc::Console&)>;

// Runs the module to its hand-off with the fixture's state, records, pictures and keys,
// after `setup` has drawn whatever the previous page would have left on the console.
ObservedRun runObserved(std::string_view name, const ModuleFixture& fixture,
                        const std::vector<WatchedPixel>& watched, const ConsoleSetup& setup = {});

// The times at which watched pixel `index` took a new colour, with that colour.
std::vector<PixelChange> changesOf(const ObservedRun& run, std::size_t index);

}  // namespace course::testing
