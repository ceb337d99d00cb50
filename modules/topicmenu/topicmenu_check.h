// What the course checker must know of topicmenu (modules/common/check/module_checks.h).
#pragma once

#include "modules/common/check/module_checks.h"

namespace course::topicmenu {

check::ModuleChecks checks();

}  // namespace course::topicmenu
