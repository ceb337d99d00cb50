// cmi5 packages: the web package of a course with the cmi5 adapter script and the course
// structure (cmi5.xml) at the zip's root, for a learning management system that launches
// cmi5 courses and keeps their results in a Learning Record Store. docs/lms.md.
#pragma once

#include <cstddef>
#include <filesystem>

#include "packaging/cmi5_course_structure.h"
#include "player/course_plan.h"

namespace packaging {

// What the course structure says the LMS waits for before the learner moves on: the
// plan's completion, and passing too where every quiz must pass and a mastery score is set.
MoveOn moveOnOf(const player::CoursePlan& plan);

// Writes `out`, the package of the course `plan`, made of the web runtime in the folder
// `runtime`. Returns the number of files in it.
std::size_t writeCmi5Package(const player::CoursePlan& plan, const std::filesystem::path& runtime,
                             const std::filesystem::path& out);

}  // namespace packaging
