// The feature or benefit statements quiz: six lettered statements, the learner's letters,
// then the marks and the feedback for the kind of statement the learner picked.
#pragma once

#include <memory>

#include "framework/module.h"

namespace course {

std::unique_ptr<Module> createBcfQuiz(ModuleContext& context);

}  // namespace course
