// What the course checker must know of factpics (modules/common/check/module_checks.h).
#pragma once

#include "modules/common/check/module_checks.h"

namespace course::factpics {

check::ModuleChecks checks();

}  // namespace course::factpics
