// penwords's pictures and the script that moves the pen over them: each picture with the
// capacity of its image, and every placement and wait in order. The module runs on these
// tables, and the tools read them through the module table.
#pragma once

#include <array>

#include "framework/course_state.h"
#include "modules/penwords/pen_script.h"

namespace course::penwords {

// The pictures, loaded in this order, each into an image of its own capacity.
enum Picture { kPen, kWord1, kWord2, kWord3, kWord4, kPictureCount };

inline constexpr std::array<PictureFile, kPictureCount> kPictureFiles{{{"BPEN.SCR", 2316},
                                                                       {"WRD1.SCR", 140},
                                                                       {"WRD2.SCR", 486},
                                                                       {"WRD3.SCR", 162},
                                                                       {"WRD4.SCR", 932}}};

inline constexpr int kWaitPasses = 100;

// Placing the pen again by exclusive-or where it stands takes it away: after Replace
// its whole rectangle is left in colour 0, after Or just the bits it set are cleared.
inline constexpr std::array<ScriptStep, 14> kScript{{
    {StepKind::Place, kPen, 125, 41, PlaceAction::Replace},
    {StepKind::Place, kWord1, 100, 134, PlaceAction::Replace},
    {StepKind::Wait},
    {StepKind::Place, kPen, 125, 41, PlaceAction::Xor},
    {StepKind::Place, kWord2, 96, 134, PlaceAction::Or},
    {StepKind::Place, kPen, 145, 57, PlaceAction::Or},
    {StepKind::Wait},
    {StepKind::Place, kPen, 145, 57, PlaceAction::Xor},
    {StepKind::Place, kWord3, 144, 142, PlaceAction::Xor},
    {StepKind::Place, kPen, 193, 51, PlaceAction::Or},
    {StepKind::Wait},
    {StepKind::Place, kWord4, 96, 135, PlaceAction::Replace},
    {StepKind::Place, kPen, 193, 51, PlaceAction::Xor},
    // The pen stays here, beside the words.
    {StepKind::Place, kPen, 157, 50, PlaceAction::Or},
}};

// Four lines of course text at the top, the records after them up to textLast at the
// bottom, rows 22 to 25: the first 32 characters of each from column 5.
inline constexpr RecordRange kTopLines{
    .what = "a top line",
    .firstOffset = 0,
    .lastFrom = RangeEnd::FromFirst,
    .lastOffset = 3,
    .window = {.row = 1, .column = 5, .start = 1, .length = 32, .lastRow = 4}};
inline constexpr RecordRange kBottomLines{
    .what = "a bottom line",
    .firstOffset = 4,
    .lastFrom = RangeEnd::FromLast,
    .lastOffset = 0,
    .window = {.row = 22, .column = 5, .start = 1, .length = 32, .lastRow = 25}};

inline ModuleTables tables() {
    ModuleTables described = scriptTables(kPictureFiles, kScript);
    described.ranges = {kTopLines, kBottomLines};
    return described;
}

// The pauseMode penwords leaves for the next step's page pause when it runs to its end, by
// which the course checker follows the plan.
inline int pauseModeAtEnd(const CourseState& state) {
    return state.pausePartB + state.pausePartC + state.pausePartE;
}

}  // namespace course::penwords
