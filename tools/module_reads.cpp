// The records every module reads at fixed places from textFirst (and up to textLast), as
// one table, and the checks of custplan's blanks, obfchart's letters and bcfquiz's feedback.
#include <array>
#include <string>
#include <string_view>

#include "modules/custplan/custplan_tables.h"
#include "tools/module_checks.h"

namespace tools {
namespace {

enum class Anchor { TextFirst, TextLast };

// Records textFirst + firstOffset to (textFirst or textLast) + lastOffset, shown one a row
// from `row` (0: on rows of the module's own layout) down to at most `lastRow`.
struct ModuleRange {
    std::string_view module;
    Window window;
    int firstOffset;
    Anchor lastAnchor;
    int lastOffset;
    int row;
    int lastRow;
};

constexpr Window text80(std::string_view what, int start, int length, int column) {
    return {.what = what, .start = start, .length = length, .column = column, .screenColumns = 80};
}
constexpr Window text40(std::string_view what, int start, int length, int column,
                        ColourCodes colours = ColourCodes::None) {
    return {.what = what,
            .start = start,
            .length = length,
            .column = column,
            .screenColumns = 40,
            .colours = colours};
}
constexpr Window alsoShownWhole(Window window) {
    window.leadingShownElsewhere = true;
    return window;
}

constexpr auto First = Anchor::TextFirst;
constexpr auto Last = Anchor::TextLast;
constexpr auto Colour128 = ColourCodes::Minus128;

constexpr ModuleRange kModuleRanges[] = {
    {"obfchart", text80("an objective line", 1, 24, 3), 0, First, 11, 6, 17},
    {"obfchart", text80("a feature line of the list", 1, 29, 5), 12, First, 16, 19, 23},
    {"obfchart", alsoShownWhole(text80("a feature on the chart", 5, 24, 54)), 12, First, 16, 0, 0},
    {"obfchart", text80("objective 1's instructions", 1, 35, 37), 17, First, 21, 19, 23},
    {"obfchart", text80("objective 2's instructions", 1, 35, 37), 22, First, 25, 19, 23},
    {"obfchart", text80("objective 3's instructions", 1, 35, 37), 26, First, 28, 19, 23},
    {"obfchart", text80("the benefit exercise's instructions", 1, 35, 37), 29, First, 31, 19, 23},
    {"obfchart", text80("a benefit line of the list", 1, 29, 5), 32, First, 36, 19, 23},
    {"obfchart", alsoShownWhole(text80("a benefit on the chart", 5, 24, 28)), 32, First, 36, 0, 0},

    {"custplan", text80("an item line", 1, 40, 1), 2, First, 4, 7, 9},
    {"custplan", text80("an item line", 1, 40, 40), 5, First, 10, 7, 12},
    {"custplan", text80("a category line", 1, 40, 1), 11, First, 11, 14, 14},
    {"custplan", text80("a category line", 1, 40, 40), 12, First, 12, 14, 14},
    {"custplan", text80("a category line", 1, 40, 1), 13, First, 13, 15, 15},
    {"custplan", text80("a choice line", 1, 40, 1), 14, First, 18, 17, 21},
    // Row 25 is blanked for every message.
    {"custplan", text80("a choice line", 1, 40, 41), 19, Last, 0, 17, 24},

    {"featbene", text40("the heading", 4, 37, 8), 0, First, 3, 1, 4},
    {"featbene", text40("a statement of screen 1", 1, 25, 14), 4, First, 18, 8, 22},
    {"featbene", text40("a statement of screen 2", 1, 25, 14), 19, Last, 0, 8, 25},

    {"situation", text40("the title", 1, 33, 4, Colour128), 0, First, 2, 2, 4},
    {"situation", text40("a subject's label", 1, 20, 5, Colour128), 3, First, 8, 0, 0},
    {"situation", text40("the explanations' heading", 1, 40, 1, Colour128), 9, First, 10, 1, 2},
    {"situation", text40("an explanation line", 9, 31, 9, Colour128), 11, First, 46, 0, 0},

    {"bcfquiz", text40("the question page", 1, 31, 5), 0, First, 14, 3, 17},

    {"factpics", text40("the heading", 1, 40, 1, Colour128), 0, First, 1, 2, 3},

    {"penwords", text40("a top line", 1, 32, 5), 0, First, 3, 1, 4},
    {"penwords", text40("a bottom line", 1, 32, 5), 4, Last, 0, 22, 25},

    {"penbenefits", text40("the text line", 1, 21, 20), 0, First, 0, 23, 23},
};

void checkRanges(const StepContext& step) {
    for (const ModuleRange& range : kModuleRanges) {
        if (range.module != step.report.module())
            continue;
        const int base = range.lastAnchor == First ? step.text.first() : step.text.last();
        checkRange(step.report, step.text,
                   {step.text.first() + range.firstOffset, base + range.lastOffset, range.row,
                    range.lastRow, "set textLast to at most"},
                   range.window);
    }
}

// custplan draws each item's blank "____" and then writes the item's record over it when
// the item is asked, so the record must hold the blank at the same place.
void checkCustPlanItems(const StepContext& step) {
    using course::custplan::kBlank;
    for (std::size_t q = 0; q < course::custplan::kItems.size(); ++q) {
        const course::custplan::Item& item = course::custplan::kItems[q];
        const int n =
            step.text.first() + course::custplan::itemRecordOffset(static_cast<int>(q) + 1);
        if (!step.text.exists(n))
            continue;
        const std::string& record = step.text.record(n);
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
    constexpr std::array<int, 4> kCoveredOffsets{2, 3, 4, 11};
    for (const int offset : kCoveredOffsets) {
        const int n = step.text.first() + offset;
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
    constexpr std::string_view kLetters = "ABCDE";
    for (int k = 0; k < 5; ++k) {
        const int n = step.text.first() + 12 + k;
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

// Both feedback blocks, with the learner's letters (at most "B,C,F" or "A,D,E") in place
// of the first "&" of a line.
void checkBcfQuizFeedback(const StepContext& step) {
    constexpr int kFeatureFirst = 15;
    constexpr int kFeatureLast = 22;
    constexpr int kBenefitFirst = 23;
    constexpr int kMostRecords = 12;
    const int first = step.text.first();
    const int benefitFirst = first + kBenefitFirst;
    if (step.text.last() < benefitFirst) {
        step.report.add("textLast " + std::to_string(step.text.last()),
                        "the benefit feedback (records " + std::to_string(benefitFirst) +
                            " to textLast) is empty",
                        "set textLast to the last benefit feedback record, at least " +
                            std::to_string(benefitFirst));
    }
    if (step.text.last() - benefitFirst + 1 > kMostRecords) {
        step.report.add(
            "textLast " + std::to_string(step.text.last()),
            "the benefit feedback has " + std::to_string(step.text.last() - benefitFirst + 1) +
                " records, and rows 14-25 hold 12",
            "set textLast to at most " + std::to_string(benefitFirst + kMostRecords - 1));
    }
    const auto checkBlock = [&](int from, int to, std::string_view what, std::string_view list) {
        for (int n = from; n <= to && n < from + kMostRecords; ++n) {
            if (!requireRecord(step.report, step.text, n, what,
                               "add the record, or set textFirst and textLast so that the "
                               "feedback lies in the file"))
                return;
            std::string line = step.text.record(n);
            const std::size_t amp = line.find('&');
            if (amp != std::string::npos)
                line.replace(amp, 1, list);
            checkWindowText(step.report, n, line, text40(what, 1, 34, 5));
        }
    };
    checkBlock(first + kFeatureFirst, first + kFeatureLast,
               "the feature feedback (with the letters B,C,F in place of &)", "B,C,F");
    checkBlock(benefitFirst, step.text.last(),
               "the benefit feedback (with the letters A,D,E in place of &)", "A,D,E");
}

}  // namespace

int wholeNumber(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return -1;
    const std::string_view digits = text.substr(start, text.find_last_not_of(' ') + 1 - start);
    if (digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return -1;
    return std::stoi(std::string(digits));
}

void checkModuleReads(const StepContext& step) {
    const std::string& module = step.report.module();
    if (module != "setupnames" && !step.text.exists(step.text.first())) {
        requireRecord(step.report, step.text, step.text.first(), "the step's first record",
                      "set textFirst to a record of the course text");
        return;
    }
    checkRanges(step);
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
    else if (module == "obfchart")
        checkObfChartLetters(step);
    else if (module == "bcfquiz")
        checkBcfQuizFeedback(step);
}

}  // namespace tools
