// showcase's pictures and text window: each picture with the capacity of its image and
// the points it is placed at, and where the two text blocks are shown. The module runs on
// these tables; the tools read the pictures through the module table and the text window
// from here.
#pragma once

#include <cstddef>

#include "modules/common/module_tables.h"

namespace course::showcase {

struct PicturePoint {
    int x;
    int y;
};

inline constexpr PictureFile kTran{.name = "TRAN.SCR", .capacity = 1392};
inline constexpr PictureFile kJewel1{.name = "JEW1.SCR", .capacity = 228};
inline constexpr PictureFile kJewel2{.name = "JEW2.SCR", .capacity = 228};
inline constexpr PictureFile kDigi{.name = "DIGI.SCR", .capacity = 1006};

inline constexpr PicturePoint kUpperTran{.x = 0, .y = 0};
inline constexpr PicturePoint kLowerTran{.x = 0, .y = 135};
// Each jewel stands at both points in turn.
inline constexpr PicturePoint kUpperJewel{.x = 13, .y = 41};
inline constexpr PicturePoint kLowerJewel{.x = 13, .y = 176};
inline constexpr PicturePoint kDigiPoint{.x = 110, .y = 20};

// Both text blocks are shown from row 8, no lower than row 25; characters 13..40 of a
// record at column 13, so record positions line up with screen columns.
inline constexpr int kFirstTextRow = 8;
inline constexpr int kLastTextRow = 25;
inline constexpr int kTextColumn = 13;
inline constexpr std::size_t kWindowLength = 28;

inline ModuleTables tables() {
    return {
        .pictures = {kTran, kJewel1, kJewel2, kDigi},
        .places = {{kTran.name, kUpperTran.x, kUpperTran.y},
                   {kTran.name, kLowerTran.x, kLowerTran.y},
                   {kJewel1.name, kUpperJewel.x, kUpperJewel.y},
                   {kJewel1.name, kLowerJewel.x, kLowerJewel.y},
                   {kJewel2.name, kUpperJewel.x, kUpperJewel.y},
                   {kJewel2.name, kLowerJewel.x, kLowerJewel.y},
                   {kDigi.name, kDigiPoint.x, kDigiPoint.y}},
    };
}

}  // namespace course::showcase
