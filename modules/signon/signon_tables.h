// The framed text page's fixed places: the bullet picture, the logo's corner, the title's
// window, and the columns a page line is written in. The module runs on these tables; the
// tools read the pictures through the module table and the rest from here.
#pragma once

#include "modules/common/module_tables.h"

namespace course::signon {

inline constexpr PictureFile kBullet{.name = "CHNK.SCR", .capacity = 42};
// The logo the course state carries (logoImage) stands in the top left corner.
inline constexpr std::string_view kLogoImageName = "logoImage";
inline constexpr int kLogoX = 4;
inline constexpr int kLogoY = 1;

// Title: the first 27 characters of two records on rows 4 and 5 from column 12.
inline constexpr TextWindow kTitle{.row = 4, .column = 12, .start = 1, .length = 27, .lastRow = 5};
inline constexpr int kTitleRecords = 2;

// Characters 3 to 36 of a line are shown, on screen columns 7 to 40.
inline constexpr int kTextColumn = 7;
inline constexpr int kFirstShownCharacter = 3;
inline constexpr int kLastShownCharacter = 36;
inline constexpr int kLastRow = 25;

// The bullet stands wherever its line is; only the logo has a fixed place.
inline ModuleTables tables() {
    return {.pictures = {kBullet}, .places = {{kLogoImageName, kLogoX, kLogoY}}};
}

}  // namespace course::signon
