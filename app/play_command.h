// How `course play`, `course progress`, `course check` and `course package` find the
// course that COURSE names.
#pragma once

#include <filesystem>
#include <string>

namespace app {

// The course plan that COURSE names: a plan file, or a folder holding course.toml. An
// empty COURSE is the bundled demo course among the program's data (courses/demo,
// app/program_data.h).
std::filesystem::path findCoursePlan(const std::string& course);

}  // namespace app
