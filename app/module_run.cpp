// One module run: the keyboard as the player leaves it, the text colour restored from the
// state, the module created from its table entry, its hand-off or the end of the keys
// reported.
#include "app/module_run.h"

#include "framework/lesson_keyboard.h"
#include "framework/record_display.h"
#include "pc/console.h"

namespace app {

ModuleOutcome runModuleToHandOff(const course::ModuleEntry& entry, course::ModuleContext& context) {
    return runModuleToHandOff(ModuleMaker(entry.create), context);
}

ModuleOutcome runModuleToHandOff(const ModuleMaker& create, course::ModuleContext& context) {
    // As the player leaves the PC for its lessons: a module run alone meets the same keys.
    course::prepareLessonKeyboard(context.console);
    course::restoreTextColour(context.console, context.state);
    std::unique_ptr<course::Module> module = create(context);
    ModuleOutcome outcome;
    try {
        outcome.handedOffTo = module->start();
    } catch (const pc::InputEnded&) {
        outcome.keysRanOut = true;
    }
    return outcome;
}

}  // namespace app
