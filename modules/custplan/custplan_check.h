// What the course checker must know of custplan (modules/common/check/module_checks.h).
#pragma once

#include "modules/common/check/module_checks.h"

namespace course::custplan {

check::ModuleChecks checks();

}  // namespace course::custplan
