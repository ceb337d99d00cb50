// What the course checker must know of letterquiz (modules/common/check/module_checks.h).
#pragma once

#include "modules/common/check/module_checks.h"

namespace course::letterquiz {

check::ModuleChecks checks();

}  // namespace course::letterquiz
