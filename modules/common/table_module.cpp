// Showing a table's record ranges through the framework's record display.
#include "modules/common/table_module.h"

namespace course {

void TableModule::showRange(const RecordRange& range) {
    const TextWindow& window = range.window;
    // Both ends are inclusive record numbers: bcfquiz's kPage with textFirst 100 gives 100 to 114.
    showRecordRange(range.first(state.textFirst), range.last(state.textFirst, state.textLast),
                    window.row, window.column, window.start, window.length);
}

void TableModule::showColouredRange(const RecordRange& range, int colourOffset) {
    const TextWindow& window = range.window;
    const int first = range.first(state.textFirst);
    // A range whose last record lies before its first draws nothing.
    for (int n = first; n <= range.last(state.textFirst, state.textLast); ++n) {
        readTextRecord(n);
        moveCursor(window.row + n - first, window.column);
        // The third argument is the last character's position, not a length: start 1 and length 40
        // give 1 to 40.
        writeColouredLine(recordBuffer, window.start, window.start + window.length - 1,
                          colourOffset);
    }
}

}  // namespace course
