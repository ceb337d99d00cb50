// What the course checker must know of penbenefits (modules/common/check/module_checks.h).
#pragma once

#include "modules/common/check/module_checks.h"

namespace course::penbenefits {

check::ModuleChecks checks();

}  // namespace course::penbenefits
