// The statements quiz's course text: the question page, and the two feedback blocks (the
// feature block of fixed length, the benefit block up to textLast) with the window they
// are shown in. The module runs on these tables and the course checker reads them.
#pragma once

#include "framework/course_state.h"
#include "modules/common/module_tables.h"

namespace course::bcfquiz {

// The question page: the first 31 characters of 15 records from row 3, column 5.
inline constexpr RecordRange kPage{
    .what = "the question page",
    .firstOffset = 0,
    .lastFrom = RangeEnd::FromFirst,
    .lastOffset = 14,
    .window = {.row = 3, .column = 5, .start = 1, .length = 31, .lastRow = 17}};

// The learner types up to six letters from row 17, column 15, over the page's last row;
// the blinking mark stands after the last of them.
inline constexpr int kAnswerRow = 17;
inline constexpr int kAnswerColumn = 15;
inline constexpr int kAnswerColumns = 6 + 1;

// The feature feedback is records textFirst + 15 .. + 22, the benefit feedback textFirst +
// 23 to textLast; either is shown in the feedback window, with the learner's letters in
// place of the first "&" of a line.
inline constexpr int kFeatureBlockOffset = 15;
inline constexpr int kFeatureBlockRecords = 8;
inline constexpr int kBenefitBlockOffset = 23;
inline constexpr TextWindow kFeedback{
    .row = 14, .column = 5, .start = 1, .length = 34, .lastRow = 25};
inline constexpr int kMostFeedbackRecords = kFeedback.lastRow - kFeedback.row + 1;

inline ModuleTables tables() {
    return {.pictures = {}, .places = {}, .ranges = {kPage}};
}

// The pauseMode bcfquiz leaves for the next step's page pause when it runs to its end, by
// which the course checker follows the plan.
inline int pauseModeAtEnd(const CourseState& state) {
    return state.pausePartB + state.pausePartC + 1;
}

}  // namespace course::bcfquiz
