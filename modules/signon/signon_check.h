// What the course checker must know of signon (modules/common/check/module_checks.h).
#pragma once

#include "modules/common/check/module_checks.h"

namespace course::signon {

check::ModuleChecks checks();

}  // namespace course::signon
