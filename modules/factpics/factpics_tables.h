// factpics's pictures: each file with the capacity of its image, and where picture n
// stands beside its number. The module runs on these tables, and the tools read them
// through the module table.
#pragma once

#include <array>
#include <cstddef>

#include "framework/course_state.h"
#include "modules/common/module_tables.h"

namespace course::factpics {

inline constexpr std::array<PictureFile, 5> kPictures{{
    {"F1AC.SCR", 556},
    {"F1AP.SCR", 172},
    {"F1AR.SCR", 314},
    {"F1AD.SCR", 744},
    {"F1AO.SCR", 370},
}};

// Number n stands on row 6 + 2 × (n − 1) from column 3; its picture at the left edge of
// column 7, two pixel rows above the top of the number's row.
inline constexpr int kFirstNumberRow = 6;
inline constexpr int kNumberRowStep = 2;
inline constexpr int kPictureX = 48;
inline constexpr int kCellHeight = 8;
inline constexpr int kPictureAboveRow = 10;

// n counts from 1.
constexpr int numberRow(int n) {
    return kFirstNumberRow + kNumberRowStep * (n - 1);
}
constexpr int pictureY(int n) {
    return kCellHeight * numberRow(n) - kPictureAboveRow;
}

// The heading: records textFirst and textFirst + 1, whole, on rows 2 and 3, their colour
// codes read as code - 128.
inline constexpr RecordRange kHeading{
    .what = "the heading",
    .firstOffset = 0,
    .lastFrom = RangeEnd::FromFirst,
    .lastOffset = 1,
    .window = {.row = 2, .column = 1, .start = 1, .length = 40, .lastRow = 3},
    .colours = ColourRule::Minus128};

inline ModuleTables tables() {
    ModuleTables described{
        .pictures = {kPictures.begin(), kPictures.end()}, .places = {}, .ranges = {kHeading}};
    for (std::size_t i = 0; i < kPictures.size(); ++i) {
        described.places.push_back(
            {kPictures[i].name, kPictureX, pictureY(static_cast<int>(i) + 1)});
    }
    return described;
}

// The pauseMode factpics leaves for the next step's page pause when it runs to its end, by
// which the course checker follows the plan.
inline int pauseModeAtEnd(const CourseState& state) {
    return state.pausePartC;
}

}  // namespace course::factpics
