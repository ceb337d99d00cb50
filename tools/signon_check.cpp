// Checks of a framed text page: its parameters, and the page laid out as signon lays it
// out (title, placeholders filled with the longest texts they can hold, word wrap), so
// every row past 25, cut line, empty placeholder and colour code is found.
#include <string>

#include "modules/signon/fit_line.h"
#include "pc/adapter.h"
#include "tools/module_checks.h"

namespace tools {
namespace {

// The one line after the last record shows at most this much of the carry.
constexpr int kLastLineWidth = 34;

// The result tells checkSignOn whether the page can be laid out at all. A first row outside 1 to
// pc::kTextRows makes it false, as the row count has nothing to start from; a bad background is
// reported too but leaves it true, since no row depends on a colour.
bool checkParameters(const StepContext& step) {
    const course::CourseState& state = step.state;
    const int row = wholeNumber(state.moduleParam(3));
    bool usable = true;
    if (row < 1 || row > pc::kTextRows) {
        step.report.add("moduleParam3",
                        "the first row is \"" + state.moduleParam(3) + "\", not a row from 1 to 25",
                        "give the screen row of the page's first line, for example \"8\"");
        usable = false;
    }
    // With altColours on, moduleParam4 is not checked, whatever it holds.
    if (!course::isTrue(state.altColours)) {
        const int background = wholeNumber(state.moduleParam(4));
        if (background < 0 || background > 255) {
            step.report.add(
                "moduleParam4",
                "the background colour is \"" + state.moduleParam(4) + "\", not a colour number",
                "give a background colour 0-15 (16-31 with the bright palette)");
        }
    }
    return usable;
}

void checkPlaceholders(const StepContext& step, int n, const std::string& record, bool wrapped) {
    // A "&" at the very end has no digit after it and ends the search. The search resumes one
    // character on, so in "&&3" the second "&" is still found, with its 3.
    for (std::size_t at = record.find('&'); at != std::string::npos && at + 1 < record.size();
         at = record.find('&', at + 1)) {
        const char digit = record[at + 1];
        if (digit < '0' || digit > '9')
            continue;
        const std::string placeholder = "placeholder &" + std::string(1, digit);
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

// With a null pointer the texts stay as InsertTexts constructs them. Otherwise each entry gets its
// longest text, so the layout is tried with the fullest lines.
course::InsertTexts longestTexts(const PlaceholderTexts* placeholders) {
    course::InsertTexts texts;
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

}  // namespace

// Checks the title, then walks the records, keeping the screen row and the carry from line to
// line. The walk stops at a missing record or the first row past the screen, so one overlong page
// gives one such finding.
void checkSignOn(const StepContext& step) {
    if (!checkParameters(step))
        return;
    const course::CourseState& state = step.state;
    const bool wrapped = state.moduleParam(8) == "WW";
    int first = step.text.first();
    if (state.moduleParam(2) == "KAPTITLE") {
        // The title takes the first two records, so the page's own lines begin at the third.
        checkRange(step.report, step.text, {first, first + 1, 4, 5, ""},
                   {.what = "the title", .start = 1, .length = 27, .column = 12});
        first += 2;
    }

    // Without wrap a line shows characters 3-36; with it, what lies past 36 moves on to the
    // next row, which the layout below follows.
    const Window page{.what = "the page",
                      .start = 3,
                      .length = wrapped ? 38 : 34,
                      .column = 7,
                      .screenColumns = wrapped ? 80 : 40,
                      .colours = ColourCodes::Minus228,
                      .bulletMarker = true};
    const course::InsertTexts texts = longestTexts(step.placeholders);
    int row = wholeNumber(state.moduleParam(3));
    std::string carry;
    bool gap = false;
    for (int n = first; n <= step.text.last(); ++n) {
        if (!requireRecord(step.report, step.text, n, "the page",
                           "add the record, or set textLast to the page's last record"))
            return;
        const std::string& record = step.text.record(n);
        checkWindowText(step.report, n, record, page);
        checkPlaceholders(step, n, record, wrapped);
        // Comes after the record's own checks, so the first record too low is still checked for
        // its text and placeholders. From row 8, with no gaps, 18 records fill rows 8 to 25 and
        // the 19th is reported at row 26.
        if (row > pc::kTextRows) {
            rowPastScreen(step, n, row, "this line");
            return;
        }
        if (wrapped) {
            // The carry goes in with this record and is replaced by what the line leaves over, so
            // records must be fitted in order.
            course::FittedLine fitted = course::fitLine(record, carry, texts);
            if (fitted.line.size() > course::kWrapWidth) {
                step.report.addAtRecord(
                    n,
                    "the line (with its carry and placeholders) has no blank or colour code to "
                    "break at within characters 3-36, so what follows character 36 is cut",
                    "put a blank into the line's first 36 characters");
            }
            carry = std::move(fitted.carry);
            gap = gap || fitted.paragraphGap;
        }
        // A paragraph gap costs one extra row: after a line on row 10 the next goes on row 12.
        if (gap) {
            ++row;
            gap = false;
        }
        ++row;
    }
    // Without wrap the carry is never filled, so the check ends here.
    if (carry.empty())
        return;
    // The row has already moved past the last record, so it is where the leftover text would go.
    // There 34 characters still fit and 35 are reported.
    if (row > pc::kTextRows) {
        rowPastScreen(step, step.text.last(), row, "the rest of the page's last line");
    } else if (static_cast<int>(carry.size()) > kLastLineWidth) {
        step.report.addAtRecord(step.text.last(),
                                "the page ends with " + std::to_string(carry.size()) +
                                    " characters still to wrap, and only one more line of 34 is "
                                    "written",
                                "add a blank record at the page's end to take the rest");
    }
}

}  // namespace tools
