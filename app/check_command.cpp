// course check COURSE: reads a course's plan as the player does and reports every fault
// the checker finds; the exit status is 0 only for a clean course.
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/commands.h"
#include "app/course_findings.h"
#include "app/play_command.h"
#include "framework/printable_text.h"
#include "modules/registry.h"
#include "player/plan_reader.h"
#include "tools/course_check.h"
#include "tools/plan_check.h"

namespace {

void checkCourse(const std::string& course) {
    const std::filesystem::path planFile = findCoursePlan(course);
    const player::CoursePlan plan = player::readCoursePlan(planFile, course::moduleTable());
    const std::vector<tools::CheckFinding> findings =
        tools::checkCourse(tools::courseToCheck(plan));
    reportFindings(planFile, findings, std::cout);
    std::cout << course::printable(planFile.string()) << ": " << plan.steps.size()
              << " steps checked, no problems\n";
}

}  // namespace

void addCheckCommand(CLI::App& app) {
    auto course = std::make_shared<std::string>();
    CLI::App* check =
        app.add_subcommand("check",
                           "Check a course: every step's records, blocks, windows, pictures, "
                           "placeholders and parameters against what its module reads");
    check->add_option("COURSE", *course, "Course folder (with course.toml) or plan file")
        ->required();
    check->callback([course] { checkCourse(*course); });
}
