// The records every module reads at fixed places from textFirst (and up to textLast), as
// its own tables give them, and the checks of custplan's blanks, obfchart's letters and
// bcfquiz's feedback.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "modules/bcfquiz/bcfquiz_tables.h"
#include "modules/custplan/custplan_tables.h"
#include "modules/obfchart/obfchart_tables.h"
#include "modules/registry.h"
#include "tools/module_checks.h"

namespace tools {
namespace {

// Each range the step's module shows, from the module's own tables.
void checkRanges(const StepContext& step) {
    // The report carries the module's name, which is the key to its table entry. checkStep has
    // already turned away names that are not in the table.
    const course::ModuleEntry& entry =
        course::findModule(course::moduleTable(), step.report.module());
    // The tables hold places relative to the step. first() and last() turn them into record
    // numbers of the course text, using textFirst and, for the end, textLast as well.
    for (const course::RecordRange& range : entry.tables().ranges) {
        const course::TextWindow& window = range.window;
        checkRange(step.report, step.text,
                   {range.first(step.text.first()), range.last(step.text.first(), step.text.last()),
                    window.row, window.lastRow, "set textLast to at most"},
                   {.what = range.what,
                    .start = window.start,
                    .length = window.length,
                    .column = window.column,
                    .screenColumns = range.screenColumns,
                    .colours = range.colours,
                    .leadingShownElsewhere = range.leadingShownElsewhere});
    }
}

// custplan draws each item's blank "____" and then writes the item's record over it when
// the item is asked, so the record must hold the blank at the same place.
void checkCustPlanItems(const StepContext& step) {
    using course::custplan::kBlank;
    // q counts from 0, while itemRecordOffset and the messages count items from 1, hence the + 1
    // in both.
    for (std::size_t q = 0; q < course::custplan::kItems.size(); ++q) {
        const course::custplan::Item& item = course::custplan::kItems[q];
        const int n =
            step.text.first() + course::custplan::itemRecordOffset(static_cast<int>(q) + 1);
        // record() is only asked for numbers that exists() has confirmed; the checks below keep
        // the same order.
        if (!step.text.exists(n))
            continue;
        const std::string& record = step.text.record(n);
        // Characters count from 1 and string positions from 0. A blank at character 12 is compared
        // from position 11 and reported as characters 12-15; the + 3 in the messages relies on the
        // blank being four characters long.
        const int at = course::custplan::blankCharacter(item);
        if (record.substr(static_cast<std::size_t>(at - 1), kBlank.size()) != kBlank) {
            step.report.addAtRecord(
                n,
                "item " + std::to_string(q + 1) + "'s line has \"" +
                    sourceText(record, at, at + 3) +
                    "\" where custplan draws the blank, so the blank vanishes when the item is "
                    "asked",
                "put \"____\" at characters " + std::to_string(at) + "-" + std::to_string(at + 3));
        }
    }
    // A line at column 40 covers character 40 of the line at column 1 on its row.
    using course::custplan::kLeftCategory;
    using course::custplan::kLeftItems;
    using course::custplan::kRightCategory;
    using course::custplan::kRightItems;
    // Offsets from textFirst of the left-hand lines that have a right-hand line on the same row.
    // Their character 40 is tested at the end of the function.
    std::vector<int> covered;
    for (const auto& [left, right] :
         {std::pair{kLeftItems, kRightItems}, std::pair{kLeftCategory, kRightCategory}}) {
        const int rows =
            std::min(left.lastOffset - left.firstOffset, right.lastOffset - right.firstOffset) + 1;
        // The k-th lines of both ranges share a row only if both windows begin on the same row;
        // otherwise the loop adds nothing.
        for (int k = 0; k < rows && left.window.row == right.window.row; ++k)
            covered.push_back(left.firstOffset + k);
    }
    // Items 1 to 3 are written again when they are asked, over the first character of
    // the right-hand item line on their row.
    for (std::size_t q = 0; q < course::custplan::kItems.size(); ++q) {
        const course::custplan::Item& item = course::custplan::kItems[q];
        // Only items in the right-hand column can lose their first character, so the left-hand
        // ones are passed over.
        if (item.column != kRightItems.window.column)
            continue;
        // A right-hand item is at risk only if some left-hand item stands on its row, since it is
        // the rewriting of that item's line that covers it.
        const bool sharesRow = std::ranges::any_of(course::custplan::kItems, [&](const auto& left) {
            return left.column == kLeftItems.window.column && left.row == item.row;
        });
        const int n =
            step.text.first() + course::custplan::itemRecordOffset(static_cast<int>(q) + 1);
        // Position 0 is character 1. A space there loses nothing when it is covered, so only other
        // characters are reported.
        if (sharesRow && step.text.exists(n) && step.text.record(n)[0] != ' ') {
            step.report.addAtRecord(n,
                                    "character 1 \"" + sourceText(step.text.record(n), 1, 1) +
                                        "\" is covered when the item on the left of its row "
                                        "is asked and custplan writes that line again",
                                    "leave character 1 blank");
        }
    }
    for (const int offset : covered) {
        const int n = step.text.first() + offset;
        // Position 39 is character 40, the last of a 40-byte record.
        if (step.text.exists(n) && step.text.record(n)[39] != ' ') {
            step.report.addAtRecord(n,
                                    "character 40 \"" + sourceText(step.text.record(n), 40, 40) +
                                        "\" is covered by the line custplan writes at column 40",
                                    "leave character 40 blank");
        }
    }
}

// The benefit exercise reads each feature's letter from its character 2; everywhere else
// a line's letter is its place in the list.
void checkObfChartLetters(const StepContext& step) {
    // The letters in the order of the feature lines; the loop's bound of 5 must match their
    // number.
    constexpr std::string_view kLetters = "ABCDE";
    for (int k = 0; k < 5; ++k) {
        const int n = course::obfchart::kFeatureList.first(step.text.first()) + k;
        // Position 1 is character 2. The third line (k = 2) must hold "C" there; the comparison is
        // exact, so a small "c" is reported too.
        if (step.text.exists(n) &&
            step.text.record(n)[1] != kLetters[static_cast<std::size_t>(k)]) {
            step.report.addAtRecord(n,
                                    "feature line " + std::string(1, kLetters[k]) + " has \"" +
                                        sourceText(step.text.record(n), 2, 2) +
                                        "\" in character 2, where obfchart reads its letter",
                                    "write \"" + std::string(1, kLetters[k]) + "\" in character 2");
        }
    }
}

// The answer field is written over the question page's row 17: the page's text must leave
// its columns free, or the letters typed cover it.
void checkBcfQuizAnswerField(const StepContext& step) {
    using namespace course::bcfquiz;
    // Finds the record shown on the answer row: one record per row, counted from the page's first.
    // If the page began at row 5 with record 30, row 17 would show record 30 + 17 - 5 = 42.
    const int n = kPage.first(step.text.first()) + kAnswerRow - kPage.window.row;
    if (!step.text.exists(n))
        return;
    // Turns the field's screen column into a character of the record. With character 1 shown at
    // column 3, a field at column 20 starts at character 1 + 20 - 3 = 18.
    const int from = kPage.window.start + kAnswerColumn - kPage.window.column;
    // Both ends are inclusive, so a field of 5 columns from character 18 ends at 22.
    const int to = from + kAnswerColumns - 1;
    const std::string& record = step.text.record(n);
    // Finding nothing but spaces under the field means that the typed letters cover no text.
    if (record.substr(static_cast<std::size_t>(from - 1), kAnswerColumns).find_first_not_of(' ') ==
        std::string::npos)
        return;
    step.report.addAtRecord(n,
                            "characters " + std::to_string(from) + "-" + std::to_string(to) +
                                " \"" + sourceText(record, from, to) +
                                "\" lie under the answer field (row " + std::to_string(kAnswerRow) +
                                ", columns " + std::to_string(kAnswerColumn) + "-" +
                                std::to_string(kAnswerColumn + kAnswerColumns - 1) +
                                "), which the learner's letters cover",
                            "end the line's text by character " + std::to_string(from - 1));
}

// The letter box stands over the instructions' last row: their text must leave it free.
void checkObfChartLetterBox(const StepContext& step) {
    using namespace course::obfchart;
    // The box is checked against each of the four instruction texts separately, as each has its
    // own records and can have its own window.
    for (const course::RecordRange& range : {kObjectiveInstructions[0], kObjectiveInstructions[1],
                                             kObjectiveInstructions[2], kBenefitInstructions}) {
        // The same row-to-record step as for bcfquiz's answer field, here for the letter box's
        // row.
        const int n = range.first(step.text.first()) + kLetterBoxRow - range.window.row;
        // A text that ends above the box's row has no line under it. Without this test a record
        // belonging to something else would be blamed.
        if (n > range.last(step.text.first(), step.text.last()) || !step.text.exists(n))
            continue;
        // Column to character, as in checkBcfQuizAnswerField; the result depends on the window of
        // the range at hand.
        const int from = range.window.start + kLetterBoxColumn - range.window.column;
        const int to = from + kLetterBoxWidth - 1;
        const std::string& record = step.text.record(n);
        // Blank characters under the box are harmless, so only a line with text there is reported.
        if (record.substr(static_cast<std::size_t>(from - 1), kLetterBoxWidth)
                .find_first_not_of(' ') == std::string::npos)
            continue;
        step.report.addAtRecord(n,
                                "characters " + std::to_string(from) + "-" + std::to_string(to) +
                                    " \"" + sourceText(record, from, to) + "\" of " +
                                    std::string(range.what) + " lie under the letter box (row " +
                                    std::to_string(kLetterBoxRow) + ", columns " +
                                    std::to_string(kLetterBoxColumn) + "-" +
                                    std::to_string(kLetterBoxColumn + kLetterBoxWidth - 1) + ")",
                                "end the line's text by character " + std::to_string(from - 1));
    }
}

// Both feedback blocks, with the learner's letters (at most "B,C,F" or "A,D,E") in place
// of the first "&" of a line.
void checkBcfQuizFeedback(const StepContext& step) {
    using course::bcfquiz::kFeedback;
    // Offsets count from textFirst, and the last one is inclusive: a block of 4 records at offset
    // 10 covers offsets 10 to 13.
    constexpr int kFeatureFirst = course::bcfquiz::kFeatureBlockOffset;
    constexpr int kFeatureLast = kFeatureFirst + course::bcfquiz::kFeatureBlockRecords - 1;
    constexpr int kBenefitFirst = course::bcfquiz::kBenefitBlockOffset;
    constexpr int kMostRecords = course::bcfquiz::kMostFeedbackRecords;
    const int first = step.text.first();
    const int benefitFirst = first + kBenefitFirst;
    // The benefit block has a fixed start but ends at textLast, so a textLast before that start
    // leaves it without records. checkBlock then has nothing to loop over and adds no finding of
    // its own.
    if (step.text.last() < benefitFirst) {
        step.report.add("textLast " + std::to_string(step.text.last()),
                        "the benefit feedback (records " + std::to_string(benefitFirst) +
                            " to textLast) is empty",
                        "set textLast to the last benefit feedback record, at least " +
                            std::to_string(benefitFirst));
    }
    // Both ends count, hence the + 1: records 50 to 61 are 12. The suggested textLast is the
    // record that fills the last row.
    if (step.text.last() - benefitFirst + 1 > kMostRecords) {
        step.report.add(
            "textLast " + std::to_string(step.text.last()),
            "the benefit feedback has " + std::to_string(step.text.last() - benefitFirst + 1) +
                " records, and rows " + std::to_string(kFeedback.row) + "-" +
                std::to_string(kFeedback.lastRow) + " hold " + std::to_string(kMostRecords),
            "set textLast to at most " + std::to_string(benefitFirst + kMostRecords - 1));
    }
    // Checks one block line by line, as it looks once the learner's letters are in. The list
    // passed in is the longest that can appear, so a line that fits with it also fits with fewer
    // letters.
    const auto checkBlock = [&](int from, int to, std::string_view what, std::string_view list) {
        // Stops after the most records the rows can hold; a longer benefit block has already been
        // reported above.
        for (int n = from; n <= to && n < from + kMostRecords; ++n) {
            // The first missing record ends the block, so a range past the end of the file gives
            // one finding and not one for each record.
            if (!requireRecord(step.report, step.text, n, what,
                               "add the record, or set textFirst and textLast so that the "
                               "feedback lies in the file"))
                return;
            // Works on a copy, because the replacement must not change the course text that other
            // checks read.
            std::string line = step.text.record(n);
            const std::size_t amp = line.find('&');
            // One character becomes five, so the text after the "&" moves four places to the
            // right: a line whose text ends at character 38 then reaches character 42. Later "&"
            // signs in the line stay as they are.
            if (amp != std::string::npos)
                line.replace(amp, 1, list);
            checkWindowText(step.report, n, line,
                            {.what = what,
                             .start = kFeedback.start,
                             .length = kFeedback.length,
                             .column = kFeedback.column});
        }
    };
    // This block's length is fixed by the module's tables, whereas the benefit block below runs on
    // to textLast.
    checkBlock(first + kFeatureFirst, first + kFeatureLast,
               "the feature feedback (with the letters B,C,F in place of &)", "B,C,F");
    checkBlock(benefitFirst, step.text.last(),
               "the benefit feedback (with the letters A,D,E in place of &)", "A,D,E");
}

}  // namespace

// One digit anywhere is enough to pass, so "6a" is accepted while "blue" and "-" are not. A text
// of nothing but spaces counts as empty and gives false.
bool holdsNoNumber(std::string_view text) {
    return text.find_first_not_of(' ') != std::string_view::npos &&
           text.find_first_of("0123456789") == std::string_view::npos;
}

// Runs the checks common to all modules first, then those of the step's own module. The names must
// match the module table exactly: a module that is renamed there but not here would lose its own
// checks without any message.
void checkModuleReads(const StepContext& step) {
    const std::string& module = step.report.module();
    // With no first record the rest would mostly repeat the same complaint, so one finding is made
    // and the step's checks end. setupnames is exempt and goes on to its ranges.
    if (module != "setupnames" && !step.text.exists(step.text.first())) {
        requireRecord(step.report, step.text, step.text.first(), "the step's first record",
                      "set textFirst to a record of the course text");
        return;
    }
    checkRanges(step);
    // A module not named in this chain gets the range checks alone.
    if (module == "topicmenu")
        checkTopicMenu(step);
    else if (module == "signon")
        checkSignOn(step);
    else if (module == "letterquiz")
        checkLetterQuiz(step);
    else if (module == "showcase")
        checkShowcase(step);
    else if (module == "custplan")
        checkCustPlanItems(step);
    else if (module == "obfchart") {
        checkObfChartLetters(step);
        checkObfChartLetterBox(step);
    } else if (module == "bcfquiz") {
        checkBcfQuizAnswerField(step);
        checkBcfQuizFeedback(step);
    }
}

}  // namespace tools
