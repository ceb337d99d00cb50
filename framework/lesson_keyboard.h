// The keyboard as the course driver leaves it for its lessons, so that a module meets the
// same keys whether the player runs it or it runs alone.
#pragma once

#include "framework/console_fwd.h"

namespace course {

// No function-key labels on row 25, and no function key that types a text of its own:
// F1 to F10 reach the modules as extended keys, where BASIC's F1 would type "LIST " into
// a lesson's answer and F2 "RUN" and Enter.
void prepareLessonKeyboard(pc::Console& console);

}  // namespace course
