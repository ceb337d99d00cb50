// Customer planning's eight items: where each item's line and blank stand, where its
// answer letter goes and its key letter. The module runs on this table and the course
// checker reads it from here.
#pragma once

#include <array>
#include <string_view>

#include "framework/course_state.h"
#include "modules/common/module_tables.h"

namespace course::custplan {

struct Item {
    // Where the item's line starts: items 1 to 3 on the left, 4 to 8 in the right block.
    int row;
    int column;
    // Where the blank "____" is drawn on the item's row.
    int blankColumn;
    // Where the answer letter goes: on the second underscore of the blank, except for
    // item 1, whose letter stands on the third.
    int answerColumn;
    char key;
};

inline constexpr std::array<Item, 8> kItems{{
    {.row = 7, .column = 1, .blankColumn = 28, .answerColumn = 30, .key = 'C'},
    {.row = 8, .column = 1, .blankColumn = 27, .answerColumn = 28, .key = 'D'},
    {.row = 9, .column = 1, .blankColumn = 18, .answerColumn = 19, .key = 'E'},
    {.row = 7, .column = 40, .blankColumn = 67, .answerColumn = 68, .key = 'G'},
    {.row = 8, .column = 40, .blankColumn = 55, .answerColumn = 56, .key = 'B'},
    {.row = 9, .column = 40, .blankColumn = 59, .answerColumn = 60, .key = 'A'},
    {.row = 10, .column = 40, .blankColumn = 73, .answerColumn = 74, .key = 'F'},
    {.row = 11, .column = 40, .blankColumn = 61, .answerColumn = 62, .key = 'G'},
}};

inline constexpr std::string_view kBlank = "____";

// Items 1 to 3 are the left block's lines, 4 to 8 the first five of the right block: item
// q (from 1) is record textFirst + 1 + q.
constexpr int itemRecordOffset(int q) {
    return 1 + q;
}
// The character of the item's record that lands on the blank's first column.
constexpr int blankCharacter(const Item& item) {
    return item.blankColumn - item.column + 1;
}

// The plan's text, whole records on the 80-column screen: the item lines in two blocks,
// the category lines, and the choices in two blocks below the rule.
inline constexpr RecordRange kLeftItems{
    .what = "an item line",
    .firstOffset = 2,
    .lastFrom = RangeEnd::FromFirst,
    .lastOffset = 4,
    .window = {.row = 7, .column = 1, .start = 1, .length = 40, .lastRow = 9},
    .screenColumns = 80};
inline constexpr RecordRange kRightItems{
    .what = "an item line",
    .firstOffset = 5,
    .lastFrom = RangeEnd::FromFirst,
    .lastOffset = 10,
    .window = {.row = 7, .column = 40, .start = 1, .length = 40, .lastRow = 12},
    .screenColumns = 80};
inline constexpr RecordRange kLeftCategory{
    .what = "a category line",
    .firstOffset = 11,
    .lastFrom = RangeEnd::FromFirst,
    .lastOffset = 11,
    .window = {.row = 14, .column = 1, .start = 1, .length = 40, .lastRow = 14},
    .screenColumns = 80};
inline constexpr RecordRange kRightCategory{
    .what = "a category line",
    .firstOffset = 12,
    .lastFrom = RangeEnd::FromFirst,
    .lastOffset = 12,
    .window = {.row = 14, .column = 40, .start = 1, .length = 40, .lastRow = 14},
    .screenColumns = 80};
inline constexpr RecordRange kLastCategory{
    .what = "a category line",
    .firstOffset = 13,
    .lastFrom = RangeEnd::FromFirst,
    .lastOffset = 13,
    .window = {.row = 15, .column = 1, .start = 1, .length = 40, .lastRow = 15},
    .screenColumns = 80};
inline constexpr RecordRange kLeftChoices{
    .what = "a choice line",
    .firstOffset = 14,
    .lastFrom = RangeEnd::FromFirst,
    .lastOffset = 18,
    .window = {.row = 17, .column = 1, .start = 1, .length = 40, .lastRow = 21},
    .screenColumns = 80};
// The right-hand choices run to textLast; row 25 is blanked for every message.
inline constexpr RecordRange kRightChoices{
    .what = "a choice line",
    .firstOffset = 19,
    .lastFrom = RangeEnd::FromLast,
    .lastOffset = 0,
    .window = {.row = 17, .column = 41, .start = 1, .length = 40, .lastRow = 24},
    .screenColumns = 80};

inline ModuleTables tables() {
    return {.pictures = {},
            .places = {},
            .ranges = {kLeftItems, kRightItems, kLeftCategory, kRightCategory, kLastCategory,
                       kLeftChoices, kRightChoices}};
}

// The pauseMode custplan leaves for the next step's page pause when it runs to its end, by
// which the course checker follows the plan.
inline int pauseModeAtEnd(const CourseState& state) {
    return state.pausePartB + state.pausePartA + state.pausePartE;
}

}  // namespace course::custplan
