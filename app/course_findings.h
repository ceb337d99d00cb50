// The checker's findings as `course check` and `course play` print them: one line each,
// "PLAN: step ID (module), place: problem; fix", then the error that ends the command.
#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

#include "tools/check_report.h"

// Prints every finding to `out`; with at least one, throws the CourseError "PLAN: N
// problem(s) found".
void reportFindings(const std::filesystem::path& planFile,
                    const std::vector<tools::CheckFinding>& findings, std::ostream& out);
