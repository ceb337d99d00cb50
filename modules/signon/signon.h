// Framed text page: a page of course text in the course's double-line frame, steered by
// the eight module parameters (logo, title, row, colours, clearing, palette, word wrap).
#pragma once

#include <memory>

#include "framework/module.h"

namespace course {

std::unique_ptr<Module> createSignOn(ModuleContext& context);

}  // namespace course
