// What the course checker must know of situation (modules/common/check/module_checks.h).
#pragma once

#include "modules/common/check/module_checks.h"

namespace course::situation {

check::ModuleChecks checks();

}  // namespace course::situation
