// The OBF chart's course text: the objective lines, the feature and benefit lists and
// where their texts stand on the chart, and the exercise instructions. The module runs on
// these tables, and the tools read them through the module table.
#pragma once

#include <array>

#include "framework/course_state.h"
#include "framework/hand_off.h"
#include "modules/common/module_tables.h"

namespace course::obfchart {

constexpr RecordRange onChart(std::string_view what, int firstOffset, int lastOffset, int row,
                              int column, int start, int length, int lastRow) {
    return {.what = what,
            .firstOffset = firstOffset,
            .lastFrom = RangeEnd::FromFirst,
            .lastOffset = lastOffset,
            .window = {.row = row,
                       .column = column,
                       .start = start,
                       .length = length,
                       .lastRow = lastRow},
            .screenColumns = 80};
}

// Twelve objective lines, four a band, in the chart's first column.
inline constexpr RecordRange kObjectives = onChart("an objective line", 0, 11, 6, 3, 1, 24, 17);
// The five features, then the five benefits, listed below the chart; each line's letter
// is its character 2.
inline constexpr RecordRange kFeatureList =
    onChart("a feature line of the list", 12, 16, 19, 5, 1, 29, 23);
inline constexpr RecordRange kBenefitList =
    onChart("a benefit line of the list", 32, 36, 19, 5, 1, 29, 23);
// A placed feature or benefit shows its text from character 5 in its chart column, on the
// row of its placement.
inline constexpr RecordRange kFeatureOnChart = [] {
    RecordRange range = onChart("a feature on the chart", 12, 16, 0, 54, 5, 24, 0);
    range.leadingShownElsewhere = true;
    return range;
}();
inline constexpr RecordRange kBenefitOnChart = [] {
    RecordRange range = onChart("a benefit on the chart", 32, 36, 0, 28, 5, 24, 0);
    range.leadingShownElsewhere = true;
    return range;
}();
// Each exercise's instructions, beside the list.
inline constexpr std::array<RecordRange, 3> kObjectiveInstructions{{
    onChart("objective 1's instructions", 17, 21, 19, 37, 1, 35, 23),
    onChart("objective 2's instructions", 22, 25, 19, 37, 1, 35, 23),
    onChart("objective 3's instructions", 26, 28, 19, 37, 1, 35, 23),
}};
inline constexpr RecordRange kBenefitInstructions =
    onChart("the benefit exercise's instructions", 29, 31, 19, 37, 1, 35, 23);

// The chart's letter box, three cells that the learner's letter is typed into, over the
// instructions' last row.
inline constexpr int kLetterBoxRow = 23;
inline constexpr int kLetterBoxColumn = 69;
inline constexpr int kLetterBoxWidth = 3;

inline ModuleTables tables() {
    return {.pictures = {},
            .places = {},
            .ranges = {kObjectives, kFeatureList, kFeatureOnChart, kObjectiveInstructions[0],
                       kObjectiveInstructions[1], kObjectiveInstructions[2], kBenefitInstructions,
                       kBenefitList, kBenefitOnChart}};
}

// The pauseMode obfchart leaves for the next step's page pause when it runs to its end, by
// which the course checker follows the plan: none, the next module goes straight on.
inline int pauseModeAtEnd(const CourseState&) {
    return kNoPause;
}

}  // namespace course::obfchart
