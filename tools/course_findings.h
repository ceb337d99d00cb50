// The checker's findings as `course check` and `course play` print them: one line each,
// "PLAN: step ID (module), place: problem; fix", then the error that ends the command.
#pragma once

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "modules/common/check/check_report.h"
#include "player/course_plan.h"

namespace tools {

// "1 warning", "2 problems".
std::string counted(std::ptrdiff_t count, const std::string& what);

std::ptrdiff_t warningCount(const std::vector<course::check::CheckFinding>& findings);

// Prints every finding to `out`; with at least one that is no warning, throws the
// CourseError "PLAN: N problem(s) [and M warning(s)] found".
void reportFindings(const std::filesystem::path& planFile,
                    const std::vector<course::check::CheckFinding>& findings, std::ostream& out);

// What the checker finds that would stop the course on its way (a picture a step loads
// that is missing or does not load, a record past the end of the course text), printed
// and thrown as reportFindings does; nothing when the course would run to its end.
void refuseBrokenCourse(const std::filesystem::path& planFile, const player::CoursePlan& plan,
                        std::ostream& out);

}  // namespace tools
