// Learner record set-up: clears the visited topics and prepares the placeholder texts
// from the learner's data, with no screen of its own.
#pragma once

#include <memory>

#include "framework/module.h"

namespace course {

std::unique_ptr<Module> createSetupNames(ModuleContext& context);

}  // namespace course
