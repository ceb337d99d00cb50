// Running one lesson module on a console to its hand-off: the part that `course module`,
// the test harness and the course text fuzz target share. The course player runs its
// modules itself, since for it the end of the keys ends the whole run instead of being
// one module's outcome.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/module.h"
#include "modules/registry.h"

namespace app {

struct ModuleOutcome {
    std::string handedOffTo;  // empty when the keys ran out first
    bool keysRanOut = false;
};

// Creates the module and runs it until it hands off, or until the front end has no more
// keys for it (pc::InputEnded), on the PC as the player runs its modules: no function key
// types a text of its own, and the graphics text colour starts from the state's text
// colour cell, where the display service keeps it across hand-offs.
ModuleOutcome runModuleToHandOff(const course::ModuleEntry& entry, course::ModuleContext& context);

// The same for a module made by any function (tests make modules of their own).
using ModuleMaker = std::function<std::unique_ptr<course::Module>(course::ModuleContext&)>;
ModuleOutcome runModuleToHandOff(const ModuleMaker& create, course::ModuleContext& context);

}  // namespace app
