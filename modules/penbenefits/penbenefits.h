// Pen animation over benefits: a pen picture shown and taken away by exclusive-or above
// four benefit pictures, by a fixed script.
#pragma once

#include <memory>

#include "framework/module.h"

namespace course {

std::unique_ptr<Module> createPenBenefits(ModuleContext& context);

}  // namespace course
