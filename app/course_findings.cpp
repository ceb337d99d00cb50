// Printing the checker's findings, the same lines for `course check`, `course play` and
// the packages.
#include "app/course_findings.h"

#include <string>

#include "framework/course_error.h"
#include "framework/printable_text.h"
#include "tools/course_check.h"
#include "tools/plan_check.h"

// Prints each finding on a line of its own, then throws one CourseError that holds the count, so
// control returns to the caller only for an empty list. refuseBrokenCourse runs the checker and
// passes on just the findings that stop the course; the others are dropped unprinted.
void reportFindings(const std::filesystem::path& planFile,
                    const std::vector<tools::CheckFinding>& findings, std::ostream& out) {
    const std::string shownPlan = course::printable(planFile.string());
    for (const tools::CheckFinding& finding : findings)
        out << shownPlan << ": " << course::printable(finding.text()) << '\n';
    if (!findings.empty()) {
        // The path stays unescaped here because main escapes the whole message when it prints it.
        throw course::CourseError(planFile.string() + ": " + std::to_string(findings.size()) +
                                  (findings.size() == 1 ? " problem" : " problems") + " found");
    }
}

void refuseBrokenCourse(const std::filesystem::path& planFile, const player::CoursePlan& plan,
                        std::ostream& out) {
    std::vector<tools::CheckFinding> stopping;
    for (tools::CheckFinding& finding : tools::checkCourse(tools::courseToCheck(plan))) {
        if (finding.stopsTheCourse)
            stopping.push_back(std::move(finding));
    }
    reportFindings(planFile, stopping, out);
}
