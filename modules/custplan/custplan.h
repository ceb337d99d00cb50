// Customer planning: eight items of course text, each answered with a letter A to G in
// its blank, two tries each, on the 80-column text screen.
#pragma once

#include <memory>

#include "framework/module.h"

namespace course {

std::unique_ptr<Module> createCustPlan(ModuleContext& context);

}  // namespace course
