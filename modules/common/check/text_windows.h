// Checks of the course text a step shows: records past the end of the file, characters
// outside the window a module shows, text past the screen's edge or below its last row,
// and bytes that a module reads as colour codes it cannot take.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "modules/common/check/check_report.h"
#include "modules/common/module_tables.h"

namespace course::check {

// How a module treats bytes above 128 in the characters it shows.
using ColourCodes = course::ColourRule;

// Characters start .. start + length - 1 of each record, shown from `column`.
struct Window {
    std::string_view what;
    int start = 1;
    int length = 40;
    int column = 1;
    int screenColumns = 40;
    ColourCodes colours = ColourCodes::None;
    // Characters before `start` are shown by another window on the same records.
    bool leadingShownElsewhere = false;
    // Column 1 may hold the ">" that ends a block, column 2 the "*" of a bullet line:
    // the module reads them, so they are not text that goes missing.
    bool blockMarker = false;
    bool bulletMarker = false;
};

// The course text a step reads, with its textFirst and textLast.
class StepText {
  public:
    StepText(const std::vector<std::string>& records, int textFirst, int textLast)
        : records_(records), textFirst_(textFirst), textLast_(textLast) {}

    int first() const { return textFirst_; }
    int last() const { return textLast_; }
    int recordCount() const { return static_cast<int>(records_.size()); }
    bool exists(int n) const { return n >= 1 && n <= recordCount(); }
    // Record n; exists(n) must hold.
    const std::string& record(int n) const { return records_.at(static_cast<std::size_t>(n - 1)); }

  private:
    const std::vector<std::string>& records_;
    int textFirst_;
    int textLast_;
};

// Reports characters that the window leaves out or pushes past the screen's edge, and
// bytes its colour rule cannot take.
void checkWindowText(StepReport& report, int recordNumber, std::string_view record,
                     const Window& window);

// Reports record n missing from the file; true when it is there. `why` says what the
// module reads it for, `fix` what to change.
bool requireRecord(StepReport& report, const StepText& text, int n, std::string_view why,
                   std::string_view fix);

// Records first..last shown one a row from `row`, no lower than `lastRow`; `lastFix`
// tells how to shorten the range when it is too long.
struct RangeShown {
    int first;
    int last;
    int row;
    int lastRow;
    std::string_view lastFix;
};
void checkRange(StepReport& report, const StepText& text, const RangeShown& range,
                const Window& window);

// The characters from..to (1-based) of a record in source notation, for messages.
std::string sourceText(std::string_view record, int from, int to);

}  // namespace course::check
