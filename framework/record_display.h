// The shared ways of putting course text records on the screen: a range of records, a
// block up to the ">" marker, and a line with colour codes above 128.
#pragma once

#include <string>
#include <string_view>

#include "framework/console_fwd.h"
#include "framework/course_error.h"
#include "framework/course_state.h"
#include "framework/course_text.h"

namespace course {

// Column 1 of a record that ends a block.
inline constexpr char kBlockEnd = '>';

// The module's record buffer on the course text file: each read replaces the buffer.
struct RecordReader {
    CourseText& file;
    std::string& buffer;

    void read(int n) { buffer = file.read(n); }
};

// Up to `length` characters of `record` from character `start` (1-based); fewer when the
// record ends sooner.
std::string recordWindow(std::string_view record, int start, int length);

// Shows records first to last, one a row from `row`: `length` characters of each from
// character `start`. A record that would need a row past 25 is a CourseError naming it.
void showRecordRange(pc::Console& console, RecordReader records, int first, int last, int row,
                     int column, int start, int length);

// Shows records from `first` on, one a row, until one with ">" in column 1 (shown as the
// block's last line when showMarker is set). Returns the record after the marker. A record
// to be shown on a row past 25 is a CourseError naming the block and the record.
int showRecordBlock(pc::Console& console, RecordReader records, int first, int row, int column,
                    int start, int length, bool showMarker);

// Sets the graphics text colour and keeps it in the state's text colour cell.
void setTextColour(pc::Console& console, CourseState& state, int colour);

// Puts the colour kept in the text colour cell back on the display: at a module's start,
// since the cell carries it from one module to the next, and after a change of screen
// mode, which puts the display's colour back to its default 3 but leaves the cell alone.
// A cell of 0 (a state given no colour) leaves the display's colour as it stands.
void restoreTextColour(pc::Console& console, const CourseState& state);

// Writes characters from..to (1-based) of `text` at the cursor; a code above 128 that
// gives a text colour (code - offset from 0 to 3) sets it and shows as a blank. Any other
// code, above 128 too, is shown as its character.
void writeColouredLine(pc::Console& console, CourseState& state, std::string_view text, int from,
                       int to, int offset);

}  // namespace course
