// Reading a course plan (TOML) into a CoursePlan, checking every key, file, module,
// label and step target; every error is a CourseError naming the plan file and line.
#pragma once

#include <filesystem>
#include <span>

#include "modules/registry.h"
#include "player/course_plan.h"

namespace player {

// Reads `file`; modules are looked up in `modules` (tests pass a table of their own).
CoursePlan readCoursePlan(const std::filesystem::path& file,
                          std::span<const course::ModuleEntry> modules);

}  // namespace player
