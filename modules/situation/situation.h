// Situation pictures: a list page of six subjects with their pictures, then two pages
// explaining them three at a time.
#pragma once

#include <memory>

#include "framework/module.h"

namespace course {

std::unique_ptr<Module> createSituation(ModuleContext& context);

}  // namespace course
