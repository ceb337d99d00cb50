// What the course checker must know of obfchart (modules/common/check/module_checks.h).
#pragma once

#include "modules/common/check/module_checks.h"

namespace course::obfchart {

check::ModuleChecks checks();

}  // namespace course::obfchart
