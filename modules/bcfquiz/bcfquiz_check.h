// What the course checker must know of bcfquiz (modules/common/check/module_checks.h).
#pragma once

#include "modules/common/check/module_checks.h"

namespace course::bcfquiz {

check::ModuleChecks checks();

}  // namespace course::bcfquiz
