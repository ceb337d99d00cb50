// Course text records on the screen: windows of records at fixed places, blocks ended by
// the marker record, and colour codes turned into text colour changes.
#include "framework/record_display.h"

#include <algorithm>
#include <stdexcept>

#include "pc/adapter.h"
#include "pc/console.h"

namespace course {
namespace {

// Reads course text records one by one into the module's buffer and writes a window of each on its
// own screen row, for a given range or up to a marker record. The row is checked before the cursor
// moves, so a layout that runs off the screen ends in a CourseError while the rows above it are
// already written. Colour changes go to the console and to textColourCell together, which lets
// restoreTextColour repeat the last one later.
constexpr int kLastTextColour = 3;

// The original stopped with an error at a row past the screen; these say which text.
void requireRowForRange(int first, int last, int row, int n, int shownRow) {
    if (shownRow > pc::kTextRows) {
        throw CourseError("course text records " + std::to_string(first) + " to " +
                          std::to_string(last) + " shown from row " + std::to_string(row) +
                          ": record " + std::to_string(n) + " would need row " +
                          std::to_string(shownRow) + ", past the last row " +
                          std::to_string(pc::kTextRows));
    }
}

void requireRowForBlock(int first, int row, int n, int shownRow) {
    if (shownRow > pc::kTextRows) {
        throw CourseError(
            "the course text block from record " + std::to_string(first) + " shown from row " +
            std::to_string(row) + " has no \">\" marker by row " + std::to_string(pc::kTextRows) +
            ": record " + std::to_string(n) + " would need row " + std::to_string(shownRow));
    }
}

}  // namespace

std::string recordWindow(std::string_view record, int start, int length) {
    if (start < 1 || length < 0) {
        throw std::invalid_argument("record window from character " + std::to_string(start) + ", " +
                                    std::to_string(length) +
                                    " long: expected a start of 1 or more");
    }
    const auto from = static_cast<std::size_t>(start - 1);
    // substr throws for a start beyond the end, so that case is answered here; a length running
    // past the end is simply cut. Start 3 and length 4 of "ABCDE" give "CDE".
    if (from >= record.size())
        return {};
    return std::string(record.substr(from, static_cast<std::size_t>(length)));
}

void showRecordRange(pc::Console& console, RecordReader records, int first, int last, int row,
                     int column, int start, int length) {
    // Nothing is read or shown when first is greater than last. With first 10 and row 5, record 12
    // lands on row 7.
    for (int n = first; n <= last; ++n) {
        records.read(n);
        const int shownRow = row + (n - first);
        requireRowForRange(first, last, row, n, shownRow);
        console.moveCursor(shownRow, column);
        console.writeText(pc::Cp437View::ofBytes(recordWindow(records.buffer, start, length)));
    }
}

int showRecordBlock(pc::Console& console, RecordReader records, int first, int row, int column,
                    int start, int length, bool showMarker) {
    for (int n = first, shownRow = row;; ++n, ++shownRow) {
        records.read(n);
        // Looks at the whole record, not the window, so a marker counts even when start lies past
        // column 1.
        const bool marker = records.buffer.front() == kBlockEnd;
        // Leaves before the row check: a block whose text fills the last row may have its hidden
        // marker one record further on.
        if (marker && !showMarker)
            return n + 1;
        requireRowForBlock(first, row, n, shownRow);
        console.moveCursor(shownRow, column);
        console.writeText(pc::Cp437View::ofBytes(recordWindow(records.buffer, start, length)));
        if (marker)
            return n + 1;
    }
}

void setTextColour(pc::Console& console, CourseState& state, int colour) {
    console.setTextColour(colour);
    state.textColourCell = colour;
}

void restoreTextColour(pc::Console& console, const CourseState& state) {
    if (state.textColourCell != 0)
        console.setTextColour(state.textColourCell);
}

void writeColouredLine(pc::Console& console, CourseState& state, std::string_view text, int from,
                       int to, int offset) {
    for (int i = std::max(from, 1); i <= to && i <= static_cast<int>(text.size()); ++i) {
        const auto code = static_cast<unsigned char>(text[static_cast<std::size_t>(i - 1)]);
        // With offset 200, code 202 sets colour 2 and shows a blank, while 204 gives 4 and is
        // written as a character. The test against 128 keeps ordinary letters as text even when a
        // small offset would turn them into a colour.
        const int colour = code - offset;
        if (code > 128 && colour >= 0 && colour <= kLastTextColour) {
            setTextColour(console, state, colour);
            console.writeText(" ");
        } else {
            console.writeText(pc::Cp437Text::ofCode(code));
        }
    }
}

}  // namespace course
