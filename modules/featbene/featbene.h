// Feature or benefit pictures: two screens of four pictures beside course text, an F or B
// from the learner for each, then the fixed verdicts.
#pragma once

#include <memory>

#include "framework/module.h"

namespace course {

std::unique_ptr<Module> createFeatBene(ModuleContext& context);

}  // namespace course
