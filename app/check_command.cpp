// course check COURSE: reads a course's plan as the player does and reports every fault
// the checker finds; the exit status is 0 only for a course without problems (warnings
// are printed, and fail nothing).
#include <filesystem>
#include <iostream>

#include "app/commands.h"
#include "app/play_command.h"
#include "framework/printable_text.h"
#include "modules/registry.h"
#include "player/plan_reader.h"
#include "tools/course_check.h"
#include "tools/course_findings.h"
#include "tools/plan_check.h"

namespace app {

void runCheckCommand(const std::string& course) {
    const std::filesystem::path planFile = findCoursePlan(course);
    const player::CoursePlan plan = player::readCoursePlan(planFile, course::moduleTable());
    const std::vector<course::check::CheckFinding> findings =
        tools::checkCourse(tools::courseToCheck(plan));
    tools::reportFindings(planFile, findings, std::cout);
    const std::ptrdiff_t warnings = tools::warningCount(findings);
    std::cout << course::printable(planFile.string()) << ": " << plan.steps.size()
              << " steps checked, no problems"
              << (warnings > 0 ? ", " + tools::counted(warnings, "warning") : "") << '\n';
}

}  // namespace app
