// The letter quiz with drawn frames: a scored quiz of one-letter answers in one of three
// layouts, with a block of course text shown inside two thick frames.
#pragma once

#include <memory>

#include "framework/module.h"

namespace course {

std::unique_ptr<Module> createLetterQuiz(ModuleContext& context);

}  // namespace course
