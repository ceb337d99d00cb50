// Checks of a framed text page: its parameters, and the page laid out as signon lays it
// out (title, placeholders filled with the longest texts they can hold, word wrap), so
// every row past 25, cut line, empty placeholder and colour code is found.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "framework/module.h"
#include "modules/common/check/record_notation.h"
#include "modules/signon/page_layout.h"
#include "modules/signon/signon_check.h"
#include "modules/signon/signon_tables.h"

namespace course::signon {
namespace {

using check::checkRange;
using check::checkWindowText;
using check::ColourCodes;
using check::decompileRecord;
using check::holdsNoNumber;
using check::PlaceholderTexts;
using check::requireRecord;
using check::StepContext;
using check::Window;

// The shared column constants are ints; this copy is a std::size_t so that it compares with string
// sizes and offsets without mixing signed and unsigned.
constexpr std::size_t kFirstShown = kFirstShownCharacter;
// Both ends count, so characters 3 to 36 make 36 - 3 + 1 = 34.
constexpr int kShownWidth = kLastShownCharacter - kFirstShownCharacter + 1;
// Bytes from 129 up to the one before this are reported by checkShownColours; 228 to 231 pass as
// colour codes.
constexpr int kFirstPageColour = 228;
// Used in checkPage as window length and screen width when the page wraps, because a raw record's
// length then says nothing about where its text ends up.
constexpr int kWholeLine = static_cast<int>(kLongestLine);

// The first row and the background as signon reads them: numeric values ("5.0" is 5, a
// text with no number 0), refused only where the display cannot take them.
bool checkParameters(const StepContext& step) {
    // The result tells checkPage whether a layout can be built at all. Only the first row decides
    // that; a bad background is reported, but the page's text is still checked.
    const CourseState& state = step.state;
    const int row = numericValue(state.moduleParam(3));
    bool usable = true;
    // A text without a number reads as 0 and so falls below the range, which is why the row needs
    // no separate test for it, unlike the background below.
    if (row < 1 || row > kLastRow) {
        step.report.add("moduleParam3",
                        "the first row is \"" + state.moduleParam(3) + "\", not a row from 1 to 25",
                        "give the screen row of the page's first line, for example \"8\"");
        usable = false;
    }
    // With altColours set, signon takes its alternative background and does not read moduleParam4,
    // so whatever stands there is ignored.
    if (!isTrue(state.altColours)) {
        const std::string& text = state.moduleParam(4);
        const int background = numericValue(text);
        constexpr const char* kFix =
            "give a background colour 0-15 (16-31 with the bright palette)";
        if (background < 0 || background > 255) {
            step.report.add("moduleParam4",
                            "the background colour is \"" + text + "\", not a colour number", kFix);
        } else if (holdsNoNumber(text)) {
            // Only a warning: signon still runs with such a text, taking it as colour 0. The range
            // test comes first, and 0 passes it, so this case has to be asked for separately.
            step.report.addWarning("moduleParam4",
                                   "the background colour \"" + text +
                                       "\" holds no number, so the page's background is colour 0",
                                   kFix);
        }
    }
    return usable;
}

// Looks at the record as read, before filling, so a placeholder that sits inside an inserted text
// is not reported here. The search goes on one character after each "&": in "&&3" the first "&"
// has no digit behind it, and the second is still found as &3. A lone "&" at the end stops the
// loop before record[at + 1] is read.
void checkPlaceholders(const StepContext& step, int n, const std::string& record, bool wrapped) {
    for (std::size_t at = record.find('&'); at != std::string::npos && at + 1 < record.size();
         at = record.find('&', at + 1)) {
        const char digit = record[at + 1];
        if (digit < '0' || digit > '9')
            continue;
        const std::string placeholder = "placeholder &" + std::string(1, digit);
        // Without wrap, layOutPage uses the record's own text and never calls fillPlaceholders, so
        // the learner would see the "&" and its digit.
        if (!wrapped) {
            step.report.addAtRecord(n,
                                    placeholder +
                                        " is shown as it stands, since moduleParam8 is "
                                        "not \"WW\"",
                                    "set moduleParam8 to \"WW\" to fill in placeholders");
        } else if (step.placeholders != nullptr &&
                   (*step.placeholders)[static_cast<std::size_t>(digit - '0')].mayBeEmpty) {
            step.report.addAtRecord(
                n,
                placeholder + " has no text: insertText(" + std::string(1, digit) +
                    ") can be empty when this step runs",
                "give insertText(" + std::string(1, digit) +
                    ") a value in the plan, or run the step after the module that fills it "
                    "(setupnames fills 2, 3, 4, 7, 8 and 9; topicmenu and letterquiz fill 9)");
        }
    }
}

// Fills all ten insert texts with the longest value each can hold, so that the layout is tried
// with lines at their longest. Without placeholder knowledge the texts stay as CourseState's type
// builds them.
InsertTexts longestTexts(const PlaceholderTexts* placeholders) {
    InsertTexts texts;
    if (placeholders != nullptr) {
        for (int d = 0; d < 10; ++d)
            texts(d) = (*placeholders)[static_cast<std::size_t>(d)].longest;
    }
    return texts;
}

void rowPastScreen(const StepContext& step, int n, int row, std::string_view what) {
    step.report.addAtRecord(
        n,
        std::string(what) + " would be written on row " + std::to_string(row) +
            ", below the screen (the page starts on row " + step.state.moduleParam(3) + ")",
        "shorten the page, start it higher with moduleParam3, or split it into two steps");
}

// Characters 3 to 36 of a laid-out line: what its row shows.
std::string_view shownPart(const PageLine& line) {
    // The result is a view into line.line, so it must not outlive the PageLine it came from.
    const std::string_view text(line.line);
    // A line of one or two characters holds marker columns only. Returning early also keeps substr
    // from throwing on a start beyond the end.
    if (text.size() < kFirstShown)
        return {};
    // substr stops at the end of the text: a line of 10 characters gives characters 3 to 10, eight
    // of them.
    return text.substr(kFirstShown - 1, kShownWidth);
}

bool showsText(const PageLine& line) {
    return shownPart(line).find_first_not_of(' ') != std::string_view::npos;
}

// The first word of a text, or its last one.
std::string firstWord(std::string_view text) {
    // Skips leading blanks but not colour codes, so a text that starts with a colour code gives an
    // empty word.
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return "";
    std::size_t end = start;
    while (end < text.size() && !isWrapBreak(text[end]))
        ++end;
    return std::string(text.substr(start, end - start));
}
// Does not skip breaks at the end: "one two" gives "two", but "one " gives an empty word.
// checkGlued therefore rules out a carry that ends in a break before calling this.
std::string lastWord(std::string_view text) {
    std::size_t end = text.size();
    std::size_t start = end;
    while (start > 0 && !isWrapBreak(text[start - 1]))
        --start;
    return std::string(text.substr(start, end - start));
}

// The carry goes in front of the next record's third character with nothing between: when
// the carry ends in a word and that record's text starts with one, the two run together.
void checkGlued(const StepContext& step, const PageLine& from, const PageLine& into) {
    // The trailing carry is written behind two blanks of its own, not in front of a record, so it
    // cannot run into anything. The empty test must come before back(), which needs at least one
    // character.
    if (into.trailingCarry || into.carryIn.empty() || isWrapBreak(into.carryIn.back()))
        return;
    // Uses the filled record, not the laid-out line, because the latter already has the carry in
    // front. The min keeps the start within a record shorter than two characters, where substr
    // would otherwise throw.
    const std::string_view text =
        std::string_view(into.filled)
            .substr(std::min(into.filled.size(), static_cast<std::size_t>(kFirstShown - 1)));
    if (text.empty() || isWrapBreak(text.front()))
        return;
    // With carry "the red" and filled record "  house is", the tail is "red", the head "house",
    // and the finding names "redhouse".
    const std::string tail = lastWord(into.carryIn);
    const std::string head = firstWord(text);
    step.report.addAtRecord(
        from.record,
        "the words \"" + decompileRecord(tail) + "\" and \"" + decompileRecord(head) +
            "\" run together as \"" + decompileRecord(tail + head) +
            "\": the end of this line wraps onto the next row, in front of record " +
            std::to_string(into.record) + "'s text, with no blank between",
        "end this line by character 36, or start record " + std::to_string(into.record) +
            "'s text (character 3) with a blank");
}

void checkLostText(const StepContext& step, const PageLine& line) {
    if (line.line.size() <= kWrapWidth)
        return;
    // Index 36 is character 37, the first one writePageLine leaves out.
    const std::string lost = line.line.substr(kWrapWidth);
    if (lost.find_first_not_of(' ') == std::string::npos)
        return;
    // For the trailing carry the line is two blanks plus the carry: a carry of 40 characters makes
    // 42, of which 34 carry characters show and the last 6 are lost.
    if (line.trailingCarry) {
        step.report.addAtRecord(line.record,
                                "the page ends with " + std::to_string(line.carryIn.size()) +
                                    " characters still to wrap, and only one more line of 34 is "
                                    "written, so \"" +
                                    decompileRecord(lost) + "\" is lost",
                                "add a blank record at the page's end to take the rest");
        return;
    }
    step.report.addAtRecord(
        line.record,
        "the line (with its carry and placeholders) has no blank or colour code to break at "
        "within characters 3-36, so \"" +
            decompileRecord(lost) + "\" past character 36 is lost",
        "put a blank into the line's first 36 characters");
}

// Colour codes that reach a row through a carry or a placeholder are found here too.
void checkShownColours(const StepContext& step, const PageLine& line) {
    for (const char c : shownPart(line)) {
        // Plain char may be signed, and a byte such as 200 would then be negative and miss the
        // test; the cast brings it back to 0 to 255.
        const int code = static_cast<unsigned char>(c);
        if (code > 128 && code < kFirstPageColour) {
            step.report.addAtRecord(line.record,
                                    "the line as laid out (with its carry and placeholders) "
                                    "holds byte " +
                                        std::to_string(code) +
                                        ", which is no colour code (only 228-231 select a "
                                        "colour on a sign-on page) and is shown as its "
                                        "character",
                                    "use {s0}-{s3} for colours; a page takes no other "
                                    "characters above 128");
            // One finding a line is enough, however many such bytes it holds.
            return;
        }
    }
}

void checkLaidOutPage(const StepContext& step, const std::vector<PageLine>& lines, bool wrapped) {
    bool pageHasText = false;
    bool pageShowsText = false;
    bool emptyRowReported = false;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const PageLine& line = lines[k];
        // Rows only grow from line to line, so the first one past the screen stands for all that
        // follow, and the remaining checks are dropped with them.
        if (line.row > kLastRow) {
            rowPastScreen(step, line.record, line.row,
                          line.trailingCarry ? "the rest of the page's last line" : "this line");
            return;
        }
        // The trailing carry does not count, since the question at the end is whether a record's
        // own row shows anything.
        pageShowsText = pageShowsText || (showsText(line) && !line.trailingCarry);
        if (!wrapped)
            continue;
        if (k > 0)
            checkGlued(step, lines[k - 1], line);
        checkLostText(step, line);
        checkShownColours(step, line);
        // Text counts whether it stays on this row or moves on in the carry. A start beyond the
        // end of a short line is harmless here: find_first_not_of then returns npos.
        const bool hasText =
            line.line.find_first_not_of(' ', kFirstShown - 1) != std::string::npos ||
            line.carryOut.find_first_not_of(' ') != std::string::npos;
        pageHasText = pageHasText || hasText;
        // A word longer than a row moves the whole line on, and every line after it.
        if (hasText && !showsText(line) && !line.carryOut.empty() && !emptyRowReported) {
            // One long word can push text along over several rows, so only the first empty row is
            // reported, the one that names the word.
            emptyRowReported = true;
            step.report.addAtRecord(line.record,
                                    "the word \"" + decompileRecord(firstWord(line.carryOut)) +
                                        "\" is longer than the 34 characters a row shows, so "
                                        "this row stays empty and the text moves on to the "
                                        "next row with it",
                                    "break the word with a blank, or shorten it to 34 "
                                    "characters");
        }
    }
    // pageHasText is set only inside the loop, so lines.front() exists whenever this branch is
    // taken.
    if (wrapped && pageHasText && !pageShowsText) {
        step.report.addAtRecord(lines.front().record,
                                "the page body is left empty: no record's row shows any of "
                                "its text, all of it moves on to the one line after the page",
                                "break the long word the finding above names");
    }
}

// Works in the order signon does: parameters, title, then body records. Each record is checked raw
// as it is collected, and the whole body is then laid out by the same layOutPage call that signon
// uses, so findings speak of the rows a learner would get.
void checkPage(const StepContext& step) {
    if (!checkParameters(step))
        return;
    const CourseState& state = step.state;
    const bool wrapped = state.moduleParam(8) == "WW";
    int first = step.text.first();
    if (state.moduleParam(2) == kShowTitle) {
        const TextWindow& title = kTitle;
        checkRange(step.report, step.text,
                   {first, first + kTitleRecords - 1, title.row, title.lastRow, ""},
                   {.what = "the title",
                    .start = title.start,
                    .length = title.length,
                    .column = title.column});
        // The body starts after the title's records, as in SignOn::run: with a first record of 100
        // the title takes 100 and 101, and the body begins at 102.
        first += kTitleRecords;
    }

    // Without wrap a line shows characters 3-36 as they stand; with it, only the marker
    // columns are the record's own business, and the laid-out lines tell the rest.
    const Window page{.what = "the page",
                      .start = kFirstShownCharacter,
                      .length = wrapped ? kWholeLine : kShownWidth,
                      .column = kTextColumn,
                      .screenColumns = wrapped ? kWholeLine : 40,
                      .colours = wrapped ? ColourCodes::None : ColourCodes::Minus228,
                      .bulletMarker = true};
    std::vector<std::string> records;
    for (int n = first; n <= step.text.last(); ++n) {
        // A gap ends the check, because layOutPage numbers records by counting on from the first,
        // and each line depends on the carry of the one before.
        if (!requireRecord(step.report, step.text, n, "the page",
                           "add the record, or set textLast to the page's last record"))
            return;
        const std::string& record = step.text.record(n);
        checkWindowText(step.report, n, record, page);
        checkPlaceholders(step, n, record, wrapped);
        records.push_back(record);
    }
    const std::vector<PageLine> lines =
        layOutPage(records, first, numericValue(state.moduleParam(3)), wrapped,
                   longestTexts(step.placeholders));
    checkLaidOutPage(step, lines, wrapped);
}

bool showsLogo(const CourseState& state) {
    return state.moduleParam(1) == kShowLogo;
}

}  // namespace

// pauseModeAtEnd is the function signon itself calls at its end, so the checker's idea of the next
// pause cannot drift from the module's.
check::ModuleChecks checks() {
    return {.checkStep = checkPage, .pauseModeAfter = pauseModeAtEnd, .showsCourseLogo = showsLogo};
}

}  // namespace course::signon
