// The course checker's half of the module table: each module's checks
// (modules/<name>/<name>_check.cpp), found by the module's entry. The checks are a library
// of their own that only the tools link, so the module table, which the browser program
// carries too, names none of them.
#pragma once

#include <span>
#include <string_view>

#include "modules/common/check/module_checks.h"
#include "modules/registry.h"

namespace course {

struct ModuleCheckEntry {
    // The module's name in the module table.
    std::string_view name;
    check::ModuleChecks (*checks)();
};

// The checks of every module of the module table, in its order.
std::span<const ModuleCheckEntry> moduleCheckTable();

// The checks of `module`; a module that is not in the module table has none.
check::ModuleChecks checksOf(std::string_view module);

// Checks the step's course text and parameters against what its module reads: its first
// record, the ranges of its tables, and the module's own checks.
void checkModuleReads(const ModuleEntry& entry, const check::StepContext& step);

}  // namespace course
