// The driver's keyboard set-up before the first lesson, shared by every way a module runs.
#include "framework/lesson_keyboard.h"

#include "pc/console.h"
#include "pc/keyboard.h"

namespace course {

void prepareLessonKeyboard(pc::Console& console) {
    console.hideKeyLabels();
    for (int key = 1; key <= pc::kFunctionKeyCount; ++key)
        console.clearFunctionKey(key);
}

}  // namespace course
