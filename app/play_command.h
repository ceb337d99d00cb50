// How `course play`, `course progress`, `course check` and `course package` find the
// course that COURSE names.
#pragma once

#include <filesystem>
#include <string>

// The course plan that COURSE names: a plan file, or a folder holding course.toml. An
// empty COURSE is the bundled demo course, found beside the program
// (<program folder>/courses/demo) or in an installed layout
// (<program folder>/../share/course/courses/demo).
std::filesystem::path findCoursePlan(const std::string& course);
