// Learner record set-up: clears the visited topics and prepares the placeholder texts
// from the learner's data, with no screen of its own.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/module.h"

namespace course {

std::unique_ptr<Module> createSetupNames(ModuleContext& context);

namespace setupnames {

// insertText(1) with every character code lowered by 32, as the module writes it into
// insertText(2): a lower-case word becomes its capitals.
std::string shiftedDown(std::string_view text);

}  // namespace setupnames

}  // namespace course
