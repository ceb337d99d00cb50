// featbene's pictures (each file, the capacity of its image and where it stands) and the
// records it shows. The module runs on these tables, and the tools read them through the
// module table.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "framework/course_state.h"
#include "modules/common/module_tables.h"

namespace course::featbene {

inline constexpr int kPicturesPerScreen = 4;

struct PictureSlot {
    std::string_view name;
    std::size_t capacity;
    int x;
    int y;
};

// Screen 1's four pictures, then screen 2's, in the order they are loaded.
inline constexpr std::array<PictureSlot, 2 * kPicturesPerScreen> kPictures{{
    {.name = "TENT.SCR", .capacity = 396, .x = 16, .y = 52},
    {.name = "COTT.SCR", .capacity = 198, .x = 16, .y = 90},
    {.name = "BRSH.SCR", .capacity = 322, .x = 16, .y = 130},
    {.name = "SOAP.SCR", .capacity = 204, .x = 16, .y = 162},
    {.name = "TRUK.SCR", .capacity = 650, .x = 16, .y = 42},
    {.name = "GASP.SCR", .capacity = 188, .x = 16, .y = 90},
    {.name = "INSR.SCR", .capacity = 210, .x = 16, .y = 124},
    {.name = "COMP.SCR", .capacity = 342, .x = 16, .y = 162},
}};

// The heading: the last 37 characters of four records from column 8; they run four
// characters past the 40-column screen onto the next row, as the original's did.
inline constexpr RecordRange kHeading{
    .what = "the heading",
    .firstOffset = 0,
    .lastFrom = RangeEnd::FromFirst,
    .lastOffset = 3,
    .window = {.row = 1, .column = 8, .start = 4, .length = 37, .lastRow = 4}};
// Each screen's statements: the first 25 characters of each record from row 8, column 14.
inline constexpr RecordRange kScreen1{
    .what = "a statement of screen 1",
    .firstOffset = 4,
    .lastFrom = RangeEnd::FromFirst,
    .lastOffset = 18,
    .window = {.row = 8, .column = 14, .start = 1, .length = 25, .lastRow = 22}};
inline constexpr RecordRange kScreen2{
    .what = "a statement of screen 2",
    .firstOffset = 19,
    .lastFrom = RangeEnd::FromLast,
    .lastOffset = 0,
    .window = {.row = 8, .column = 14, .start = 1, .length = 25, .lastRow = 25}};

inline ModuleTables tables() {
    ModuleTables described;
    for (const PictureSlot& slot : kPictures) {
        described.pictures.push_back({slot.name, slot.capacity});
        described.places.push_back({slot.name, slot.x, slot.y});
    }
    described.ranges = {kHeading, kScreen1, kScreen2};
    return described;
}

// The pauseMode featbene leaves for the next step's page pause when it runs to its end, by
// which the course checker follows the plan.
inline int pauseModeAtEnd(const CourseState& state) {
    return state.pausePartB + state.pausePartC + state.pausePartE;
}

}  // namespace course::featbene
