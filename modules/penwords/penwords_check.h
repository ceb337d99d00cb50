// What the course checker must know of penwords (modules/common/check/module_checks.h).
#pragma once

#include "modules/common/check/module_checks.h"

namespace course::penwords {

check::ModuleChecks checks();

}  // namespace course::penwords
