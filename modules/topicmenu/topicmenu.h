// Topic menu: the course's crossroads, with the logo in its frame, the menu text, the four
// topics (visited ones marked) and the learner's choice for the driver.
#pragma once

#include <memory>

#include "framework/module.h"

namespace course {

std::unique_ptr<Module> createTopicMenu(ModuleContext& context);

}  // namespace course
