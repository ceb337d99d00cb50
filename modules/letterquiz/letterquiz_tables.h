// The letter quiz's three screen layouts, which the driver picks with moduleParam3. The
// module runs on them and the course checker reads them from here.
#pragma once

#include <array>

#include "framework/course_state.h"

namespace course::letterquiz {

struct Layout {
    int allowedWrong;  // wrong answers allowed before the result becomes 1
    int frameLines;
    int frameWidth;  // characters taken of each frame line
    int frameRow;
    int frameColumn;  // the frame lines start one column to the right of it
    int introLines;
    int introRow;
    int introColumn;
    int questionRow;
    int questionColumn;
    int clearSpan;  // rows questionRow .. questionRow + clearSpan are cleared between questions
    int promptRow;
    int promptColumn;
};

inline constexpr std::array<Layout, 3> kLayouts{{
    {.allowedWrong = 1,
     .frameLines = 6,
     .frameWidth = 21,
     .frameRow = 8,
     .frameColumn = 10,
     .introLines = 3,
     .introRow = 1,
     .introColumn = 1,
     .questionRow = 18,
     .questionColumn = 1,
     .clearSpan = 4,
     .promptRow = 23,
     .promptColumn = 4},
    {.allowedWrong = 1,
     .frameLines = 5,
     .frameWidth = 27,
     .frameRow = 10,
     .frameColumn = 8,
     .introLines = 5,
     .introRow = 1,
     .introColumn = 5,
     .questionRow = 18,
     .questionColumn = 1,
     .clearSpan = 4,
     .promptRow = 23,
     .promptColumn = 4},
    {.allowedWrong = 3,
     .frameLines = 6,
     .frameWidth = 23,
     .frameRow = 8,
     .frameColumn = 10,
     .introLines = 4,
     .introRow = 1,
     .introColumn = 3,
     .questionRow = 18,
     .questionColumn = 1,
     .clearSpan = 5,
     .promptRow = 24,
     .promptColumn = 4},
}};

// The last 38 characters of an introduction or question record are shown.
inline constexpr int kRecordStart = 3;
inline constexpr int kShownLength = 38;

// A question block holds at most as many lines as are cleared between questions.
constexpr int mostQuestionLines(const Layout& layout) {
    return layout.clearSpan + 1;
}

// The pauseMode letterquiz leaves for the next step's page pause when it runs to its end, by
// which the course checker follows the plan.
inline int pauseModeAtEnd(const CourseState& state) {
    return state.pausePartB + state.pausePartC + state.pausePartE;
}

}  // namespace course::letterquiz
