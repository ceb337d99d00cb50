// A framed text page laid out line by line: which record each line comes from, the row it
// is written on and the text written there, with the carry and the paragraph gaps of word
// wrap. signon writes exactly these lines, and the course checker reads them to find
// what would go wrong on a page before a learner sees it.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "modules/signon/fit_line.h"

namespace course {

struct PageLine {
    // The record the line comes from; for the carry written after the last record, that
    // last record.
    int record;
    int row;
    // What is written from the line's third character on (characters 3 to 36 show): the
    // characters, and apart from them the record's own colour codes.
    PageText text;
    // The same as bytes of course text (a colour code as its byte), for reading.
    std::string line;
    // The record as read, placeholders filled in when the page wraps.
    std::string filled;
    // The text put in front of the record's third character, carried from the line before.
    std::string carryIn;
    // The text this line carries on to the next.
    std::string carryOut;
    // Character 2 of the record is "*": a bullet stands before the line.
    bool bullet = false;
    // The carry left after the last record, written on one more row.
    bool trailingCarry = false;
};

// Lays out records[0..] (record numbers firstRecord on) from `firstRow`; with `wrap`,
// placeholders are filled from `insertText` and lines are fitted as fitLine does.
std::vector<PageLine> layOutPage(std::span<const std::string> records, int firstRecord,
                                 int firstRow, bool wrap, const InsertTexts& insertText);

}  // namespace course
