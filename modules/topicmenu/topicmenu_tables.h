// The topic menu's logo and the windows of its two text blocks. The module runs on these
// tables; the tools read the logo through the module table and the windows from here.
#pragma once

#include <array>
#include <string_view>

#include "framework/course_state.h"
#include "framework/hand_off.h"
#include "modules/common/module_tables.h"

namespace course::topicmenu {

inline constexpr PictureFile kLogo{.name = "LOGO.SCR", .capacity = 720};
inline constexpr int kLogoX = 4;
inline constexpr int kLogoY = 1;

// The title block, characters 10..20 from row 4 at column 14, above the introduction.
inline constexpr TextWindow kTitleBlock{
    .row = 4, .column = 14, .start = 10, .length = 11, .lastRow = 7};
// The introduction block from row 8; row 25 takes the prompt.
inline constexpr TextWindow kIntroductionBlock{
    .row = 8, .column = 4, .start = 1, .length = 37, .lastRow = 24};

struct TopicLine {
    int row;
    std::string_view text;
};

// The module's own wording of the topics, written over the introduction's list from
// column 5 (the visited ones in another colour).
inline constexpr std::array<TopicLine, kTopicCount> kTopicLines{{
    {.row = 11, .text = "1. Identify customer characteristics"},
    {.row = 13, .text = "2. Determine customer objectives"},
    {.row = 15, .text = "3. Determine a customer's situation"},
    {.row = 17, .text = "4. Identify features and benefits"},
}};
inline constexpr int kTopicColumn = 5;

inline ModuleTables tables() {
    return {.pictures = {kLogo}, .places = {{kLogo.name, kLogoX, kLogoY}}};
}

// The pauseMode topicmenu leaves for the next step's page pause when it runs to its end, by
// which the course checker follows the plan: none, as the menu page needs no pause of its
// own and the next module goes straight on.
inline int pauseModeAtEnd(const CourseState&) {
    return kNoPause;
}

}  // namespace course::topicmenu
