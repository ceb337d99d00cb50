// The framed text page's fixed places: the bullet picture, the logo's corner, the title's
// window, and the columns a page line is written in. The module runs on these tables; the
// tools read the pictures through the module table and the rest from here.
#pragma once

#include "framework/course_state.h"
#include "modules/common/module_tables.h"

namespace course::signon {

inline constexpr PictureFile kBullet{.name = "CHNK.SCR", .capacity = 42};
// The logo the course state carries (logoImage) stands in the top left corner.
inline constexpr std::string_view kLogoImageName = "logoImage";
inline constexpr int kLogoX = 4;
inline constexpr int kLogoY = 1;
// The first two parameters that ask for the logo and for the title.
inline constexpr std::string_view kShowLogo = "KAPLOGO";
inline constexpr std::string_view kShowTitle = "KAPTITLE";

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

// The pauseMode signon leaves for the next step's page pause when it runs to its end, by
// which the course checker follows the plan.
inline int pauseModeAtEnd(const CourseState& state) {
    return state.pausePartB + state.pausePartC + state.pausePartD;
}

}  // namespace course::signon
