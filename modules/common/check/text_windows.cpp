// Window, row and colour code checks of course text records, as a module shows them.
#include "modules/common/check/text_windows.h"

#include "modules/common/check/record_notation.h"

namespace course::check {

// Positions are 1-based and inclusive: 26 to 30 takes five characters from index 25. An end past
// the record is cut short by substr, but a start more than one past its end throws. Trailing
// blanks are dropped from the quotation.
std::string sourceText(std::string_view record, int from, int to) {
    return decompileRecord(
        record.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1)));
}

namespace {

std::string span(int from, int to) {
    return from == to ? "character " + std::to_string(from)
                      : "characters " + std::to_string(from) + "-" + std::to_string(to);
}

// "characters 26-30 "text" lie" or "character 26 "x" lies".
std::string lostSpan(std::string_view record, int from, int to) {
    return span(from, to) + " \"" + sourceText(record, from, to) + "\"" +
           (from == to ? " lies" : " lie");
}

// A marker is excused only in its own place and only if the window asks for it: ">" at position 1,
// "*" at position 2. Anywhere else the same character counts as text.
bool ignoredMarker(const Window& window, int position, char c) {
    return (window.blockMarker && position == 1 && c == '>') ||
           (window.bulletMarker && position == 2 && c == '*');
}

// The first and last positions in from..to that hold text the window loses, or 0.
std::pair<int, int> lostText(std::string_view record, int from, int to, const Window& window) {
    // Blanks between two lost pieces fall inside the span: text at 36 and 38 alone gives {36, 38}.
    // Positions start at 1, so 0 can mean that nothing is lost.
    int first = 0;
    int last = 0;
    for (int k = from; k <= to && k <= static_cast<int>(record.size()); ++k) {
        const char c = record[static_cast<std::size_t>(k - 1)];
        if (c == ' ' || ignoredMarker(window, k, c))
            continue;
        if (first == 0)
            first = k;
        last = k;
    }
    return {first, last};
}

// The caller must have cut windowEnd to the record's length, since the bytes are indexed without a
// further test.
void checkColourCodes(StepReport& report, int recordNumber, std::string_view record,
                      const Window& window, int windowEnd) {
    for (int k = window.start; k <= windowEnd; ++k) {
        // Read as unsigned, because a plain char may be negative for these bytes and would then
        // pass as 128 or less.
        const int code = static_cast<unsigned char>(record[static_cast<std::size_t>(k - 1)]);
        if (code <= 128)
            continue;
        const std::string where = "character " + std::to_string(k) + " (byte " +
                                  std::to_string(code) + ") of " + std::string(window.what);
        switch (window.colours) {
            case ColourCodes::None:
                break;
            case ColourCodes::Minus128:
                // Bytes 129-131 give colours 1-3 and pass; 132 would be colour 4 and is reported.
                if (code > 131) {
                    report.addAtRecord(recordNumber,
                                       where + " gives no colour (it would be colour " +
                                           std::to_string(code - 128) +
                                           ") and is shown as its character",
                                       "use {c1}, {c2} or {c3} for colours; these lines take no "
                                       "other characters above 128");
                }
                break;
            case ColourCodes::Minus228:
                // Here 228-231 give colours 0-3, so the c codes, 129-131, are reported on such a
                // page.
                if (code < 228 || code > 231) {
                    report.addAtRecord(recordNumber,
                                       where +
                                           " is no colour code (only 228-231 select a colour "
                                           "on a sign-on page) and is shown as its character",
                                       "use {s0}-{s3} for colours; a page takes no other "
                                       "characters above 128");
                }
                break;
            // No code is accepted in such a window, so each byte above 128 gets a finding.
            case ColourCodes::Blanked:
                report.addAtRecord(recordNumber, where + " is shown as a blank",
                                   "this module shows no colour codes or characters above 128");
                break;
        }
    }
}

}  // namespace

// Looks for text lost before the window, past its end and past the screen edge, then checks the
// colour codes inside it. The tests are independent, so one record can get several findings.
void checkWindowText(StepReport& report, int recordNumber, std::string_view record,
                     const Window& window) {
    const int recordLength = static_cast<int>(record.size());
    // Cut to the record's length, which need not be 40: a feedback line with its letters put in is
    // longer. A window from 1 of length 34 ends at 34, or at 20 in a record of 20 characters.
    const int windowEnd = std::min(window.start + window.length - 1, recordLength);
    const std::string shown = span(window.start, windowEnd);

    // Text before the window is no loss when the module shows it in another place.
    if (!window.leadingShownElsewhere && window.start > 1) {
        const auto [first, last] = lostText(record, 1, window.start - 1, window);
        if (first != 0) {
            report.addAtRecord(recordNumber,
                               lostSpan(record, first, last) + " before the " + shown +
                                   " shown as " + std::string(window.what),
                               "move the text into " + shown);
        }
    }
    if (windowEnd < recordLength) {
        const auto [first, last] = lostText(record, windowEnd + 1, recordLength, window);
        if (first != 0) {
            report.addAtRecord(recordNumber,
                               lostSpan(record, first, last) + " past the " + shown + " shown as " +
                                   std::string(window.what),
                               "shorten the line to fit " + shown);
        }
    }
    // The first character that lands past the last screen column.
    const int edge = window.start + (window.screenColumns - window.column) + 1;
    if (edge <= windowEnd) {
        // Searches only up to windowEnd, as text beyond that has been reported above as not shown.
        const auto [first, last] = lostText(record, edge, windowEnd, window);
        if (first != 0) {
            report.addAtRecord(recordNumber,
                               span(first, last) + " \"" + sourceText(record, first, last) +
                                   "\" of " + std::string(window.what) + " would run past column " +
                                   std::to_string(window.screenColumns) + " onto the next row",
                               "keep the text within " + span(window.start, edge - 1));
        }
    }
    checkColourCodes(report, recordNumber, record, window, windowEnd);
}

// A missing record is a stopping finding. Callers must not read record n after a false result.
// Numbers below 1 get their own wording, as they lie before the text and not past its end.
bool requireRecord(StepReport& report, const StepText& text, int n, std::string_view why,
                   std::string_view fix) {
    if (text.exists(n))
        return true;
    report.addStopping("record " + std::to_string(n),
                       (n < 1 ? "is no record number"
                              : "lies past the end of the course text (" +
                                    std::to_string(text.recordCount()) + " records)") +
                           std::string(", and the module reads it for ") + std::string(why),
                       std::string(fix));
    return false;
}

// Checks the records in order and gives up at the first that has no row or does not exist, so a
// range set far too long gives one such finding and not one per record. A range whose last lies
// before its first is passed over.
void checkRange(StepReport& report, const StepText& text, const RangeShown& range,
                const Window& window) {
    for (int n = range.first; n <= range.last; ++n) {
        const int row = range.row + (n - range.first);
        // A row of 0 means that the range has no fixed rows, and the test is skipped. With records
        // from 100 on rows 3-17, record 115 would reach row 18; 15 fit, so the advice names record
        // 114.
        if (range.row > 0 && row > range.lastRow) {
            const int fit = range.lastRow - range.row + 1;
            report.addAtRecord(
                n,
                std::string(window.what) + " would reach row " + std::to_string(row) +
                    ": records " + std::to_string(range.first) + "-" + std::to_string(range.last) +
                    " are shown from row " + std::to_string(range.row) + ", and rows " +
                    std::to_string(range.row) + "-" + std::to_string(range.lastRow) + " hold " +
                    std::to_string(fit),
                std::string(range.lastFix) + " " + std::to_string(range.first + fit - 1));
            return;
        }
        if (!requireRecord(report, text, n, window.what,
                           "add the record to the course text, or set the step's record numbers "
                           "so that they lie in the file"))
            return;
        checkWindowText(report, n, text.record(n), window);
    }
}

}  // namespace course::check
