// The product OBF chart: objectives, benefits and features of one example product on a
// box-drawn chart of the 80-column text screen, filled in two matching exercises.
#pragma once

#include <memory>

#include "framework/module.h"

namespace course {

std::unique_ptr<Module> createObfChart(ModuleContext& context);

}  // namespace course
