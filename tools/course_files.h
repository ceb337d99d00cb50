// The files a course uses, as the player and its modules find them: what a package of the
// course must hold, and what no output of a run may replace.
#pragma once

#include <filesystem>
#include <vector>

#include "player/course_plan.h"

namespace tools {

// The plan, its course text with the text's labels, the logo, and every picture a step of
// the plan loads (each module's own tables say which, under the step's picturePath),
// sorted, each once. A file the course names that is not there is left out: `course
// check` reports it.
std::vector<std::filesystem::path> courseFiles(const player::CoursePlan& plan);

}  // namespace tools
