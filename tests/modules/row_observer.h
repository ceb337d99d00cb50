// Runs a text-screen module headless and records every text that one screen row showed,
// with the virtual time it appeared, the way a learner would see messages come and go.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pc/timing.h"
#include "tests/support/module_harness.h"

namespace course::testing {

struct RowText {
    pc::Microseconds shownAt;
    std::string text;  // the row's characters, trailing blanks removed
};

struct WatchedRowRun {
    std::vector<RowText> texts;  // one entry per change of the row
    bool keysRanOut = false;
};

WatchedRowRun runWatchingRow(std::string_view name, const ModuleFixture& fixture, int row);

}  // namespace course::testing
