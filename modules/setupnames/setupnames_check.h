// What the course checker must know of setupnames (modules/common/check/module_checks.h).
#pragma once

#include "modules/common/check/module_checks.h"

namespace course::setupnames {

check::ModuleChecks checks();

}  // namespace course::setupnames
