// One finding as the course checker prints it.
#include "modules/common/check/check_report.h"

namespace course::check {

std::string CheckFinding::text() const {
    const std::string where = step.empty() ? "course" : "step " + step + " (" + module + ")";
    return (isWarning() ? "warning: " : "") + where + ", " + place + ": " + problem + "; " + fix;
}

}  // namespace course::check
