// penbenefits's pictures and the script that moves the pen over them: each picture with the
// capacity of its image, and every placement and wait in order. The module runs on these
// tables, and the tools read them through the module table.
#pragma once

#include <array>

#include "framework/course_state.h"
#include "modules/penwords/pen_script.h"

namespace course::penbenefits {

// The pictures, loaded in this order, each into an image of its own capacity.
enum Picture { kPen, kBenefit1, kBenefit2, kBenefit3, kBenefit4, kPictureCount };

// The pen is the file penwords uses, in a smaller image that it fits.
inline constexpr std::array<PictureFile, kPictureCount> kPictureFiles{{{"BPEN.SCR", 1772},
                                                                       {"BEN1.SCR", 22},
                                                                       {"BEN2.SCR", 322},
                                                                       {"BEN3.SCR", 602},
                                                                       {"BEN4.SCR", 942}}};

inline constexpr int kWaitPasses = 250;

// The pen is shown and taken away by exclusive-or, so what lay under it comes back
// exactly; "BEN3.SCR" is mixed by exclusive-or into the first two benefit pictures.
inline constexpr std::array<ScriptStep, 14> kScript{{
    {StepKind::Place, kBenefit1, 79, 100, PlaceAction::Replace},
    {StepKind::Place, kPen, 88, 8, PlaceAction::Xor},
    {StepKind::Wait},
    {StepKind::Place, kPen, 88, 8, PlaceAction::Xor},
    {StepKind::Place, kBenefit2, 75, 91, PlaceAction::Replace},
    {StepKind::Place, kPen, 118, 22, PlaceAction::Xor},
    {StepKind::Wait},
    {StepKind::Place, kPen, 118, 22, PlaceAction::Xor},
    {StepKind::Place, kBenefit3, 118, 96, PlaceAction::Xor},
    {StepKind::Place, kPen, 162, 24, PlaceAction::Xor},
    {StepKind::Wait},
    {StepKind::Place, kPen, 162, 24, PlaceAction::Xor},
    {StepKind::Place, kBenefit4, 75, 92, PlaceAction::Replace},
    // The pen stays here.
    {StepKind::Place, kPen, 175, 12, PlaceAction::Xor},
}};

// One line of course text: the first 21 characters of textFirst on row 23 from column 20.
inline constexpr RecordRange kTextLine{
    .what = "the text line",
    .firstOffset = 0,
    .lastFrom = RangeEnd::FromFirst,
    .lastOffset = 0,
    .window = {.row = 23, .column = 20, .start = 1, .length = 21, .lastRow = 23}};

inline ModuleTables tables() {
    ModuleTables described = scriptTables(kPictureFiles, kScript);
    described.ranges = {kTextLine};
    return described;
}

// The pauseMode penbenefits leaves for the next step's page pause when it runs to its end, by
// which the course checker follows the plan.
inline int pauseModeAtEnd(const CourseState& state) {
    return state.pausePartB + state.pausePartC + state.pausePartE;
}

}  // namespace course::penbenefits
