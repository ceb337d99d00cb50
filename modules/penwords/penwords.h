// Pen animation over words: a page of course text with a pen picture moving over four
// word pictures by a fixed script.
#pragma once

#include <memory>

#include "framework/module.h"

namespace course {

std::unique_ptr<Module> createPenWords(ModuleContext& context);

}  // namespace course
