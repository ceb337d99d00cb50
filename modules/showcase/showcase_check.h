// What the course checker must know of showcase (modules/common/check/module_checks.h).
#pragma once

#include "modules/common/check/module_checks.h"

namespace course::showcase {

check::ModuleChecks checks();

}  // namespace course::showcase
