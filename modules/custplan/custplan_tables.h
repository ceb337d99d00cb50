// Customer planning's eight items: where each item's line and blank stand, where its
// answer letter goes and its key letter. The module runs on this table and the course
// checker reads it from here.
#pragma once

#include <array>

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

}  // namespace course::custplan
