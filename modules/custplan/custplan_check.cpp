// custplan's item lines: the blank each holds where custplan draws it, and the characters
// that the lines it writes again cover.
#include "modules/custplan/custplan_check.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "modules/custplan/custplan_tables.h"

namespace course::custplan {
namespace {

using check::sourceText;
using check::StepContext;

// The record custplan reads for item q (from 0).
int itemRecord(const StepContext& step, std::size_t q) {
    return step.text.first() + itemRecordOffset(static_cast<int>(q) + 1);
}

// custplan draws each item's blank "____" and then writes the item's record over it when
// the item is asked, so the record must hold the blank at the same place.
void checkBlanks(const StepContext& step) {
    for (std::size_t q = 0; q < kItems.size(); ++q) {
        const Item& item = kItems[q];
        const int n = itemRecord(step, q);
        if (!step.text.exists(n))
            continue;
        const std::string& record = step.text.record(n);
        const int at = blankCharacter(item);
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
}

// A line at column 40 covers character 40 of the line at column 1 on its row.
void checkUnderRightLines(const StepContext& step) {
    std::vector<int> covered;
    for (const auto& [left, right] :
         {std::pair{kLeftItems, kRightItems}, std::pair{kLeftCategory, kRightCategory}}) {
        const int rows =
            std::min(left.lastOffset - left.firstOffset, right.lastOffset - right.firstOffset) + 1;
        for (int k = 0; k < rows && left.window.row == right.window.row; ++k)
            covered.push_back(left.firstOffset + k);
    }
    for (const int offset : covered) {
        const int n = step.text.first() + offset;
        if (step.text.exists(n) && step.text.record(n)[39] != ' ') {
            step.report.addAtRecord(n,
                                    "character 40 \"" + sourceText(step.text.record(n), 40, 40) +
                                        "\" is covered by the line custplan writes at column 40",
                                    "leave character 40 blank");
        }
    }
}

// Items 1 to 3 are written again when they are asked, over the first character of the
// right-hand item line on their row.
void checkUnderAskedItems(const StepContext& step) {
    for (std::size_t q = 0; q < kItems.size(); ++q) {
        const Item& item = kItems[q];
        if (item.column != kRightItems.window.column)
            continue;
        const bool sharesRow = std::ranges::any_of(kItems, [&](const auto& left) {
            return left.column == kLeftItems.window.column && left.row == item.row;
        });
        const int n = itemRecord(step, q);
        if (sharesRow && step.text.exists(n) && step.text.record(n)[0] != ' ') {
            step.report.addAtRecord(n,
                                    "character 1 \"" + sourceText(step.text.record(n), 1, 1) +
                                        "\" is covered when the item on the left of its row "
                                        "is asked and custplan writes that line again",
                                    "leave character 1 blank");
        }
    }
}

void checkItems(const StepContext& step) {
    checkBlanks(step);
    checkUnderAskedItems(step);
    checkUnderRightLines(step);
}

}  // namespace

check::ModuleChecks checks() {
    return {.checkStep = checkItems, .pauseModeAfter = pauseModeAtEnd};
}

}  // namespace course::custplan
