// What the course checker must know of featbene (modules/common/check/module_checks.h).
#pragma once

#include "modules/common/check/module_checks.h"

namespace course::featbene {

check::ModuleChecks checks();

}  // namespace course::featbene
