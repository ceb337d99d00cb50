// Printing the checker's findings, the same lines for `course check`, `course play` and
// the packages.
#include "tools/course_findings.h"

#include <algorithm>
#include <string>

#include "framework/course_error.h"
#include "framework/printable_text.h"
#include "tools/course_check.h"
#include "tools/plan_check.h"

namespace tools {

// Adds a plain "s" for every count but 1, so 0 gives "0 problems"; a word with an irregular plural
// does not fit here.
std::string counted(std::ptrdiff_t count, const std::string& what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

std::ptrdiff_t warningCount(const std::vector<course::check::CheckFinding>& findings) {
    return std::ranges::count_if(findings, &course::check::CheckFinding::isWarning);
}

void reportFindings(const std::filesystem::path& planFile,
                    const std::vector<course::check::CheckFinding>& findings, std::ostream& out) {
    const std::string shownPlan = course::printable(planFile.string());
    for (const course::check::CheckFinding& finding : findings)
        out << shownPlan << ": " << course::printable(finding.text()) << '\n';
    // What is not a warning counts as a problem: 5 findings with 2 warnings end in "3 problems and
    // 2 warnings found".
    const std::ptrdiff_t warnings = warningCount(findings);
    const auto problems = static_cast<std::ptrdiff_t>(findings.size()) - warnings;
    // The throw comes after the loop, so all lines are printed first. With warnings alone, or no
    // findings, the function returns normally.
    if (problems > 0) {
        throw course::CourseError(planFile.string() + ": " + counted(problems, "problem") +
                                  (warnings > 0 ? " and " + counted(warnings, "warning") : "") +
                                  " found");
    }
}

void refuseBrokenCourse(const std::filesystem::path& planFile, const player::CoursePlan& plan,
                        std::ostream& out) {
    std::vector<course::check::CheckFinding> stopping;
    // The loop owns the returned list, so its findings can be moved from.
    for (course::check::CheckFinding& finding : checkCourse(courseToCheck(plan))) {
        if (finding.stopsTheCourse())
            stopping.push_back(std::move(finding));
    }
    // An empty list prints nothing and does not throw, which lets the caller go on.
    reportFindings(planFile, stopping, out);
}

}  // namespace tools
