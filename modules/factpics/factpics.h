// Numbered picture list: a coloured two-line heading and five numbered pictures below it.
#pragma once

#include <memory>

#include "framework/module.h"

namespace course {

std::unique_ptr<Module> createFactPics(ModuleContext& context);

}  // namespace course
