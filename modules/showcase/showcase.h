// Showcase: an illustrated page with two blocks of course text, then two fans of lines
// that flicker under tones while a jewel picture changes.
#pragma once

#include <memory>

#include "framework/module.h"

namespace course {

std::unique_ptr<Module> createShowcase(ModuleContext& context);

}  // namespace course
