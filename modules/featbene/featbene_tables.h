// featbene's pictures: each file, the capacity of its image and where it stands. The
// module runs on this table, and the tools read it through the module table.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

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

inline ModuleTables tables() {
    ModuleTables described;
    for (const PictureSlot& slot : kPictures) {
        described.pictures.push_back({slot.name, slot.capacity});
        described.places.push_back({slot.name, slot.x, slot.y});
    }
    return described;
}

}  // namespace course::featbene
