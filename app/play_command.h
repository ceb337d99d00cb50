// `course play [COURSE]`: a whole course in one process, in a window or headless; and
// `course progress [COURSE]`: the results log as a table. Both find a course the same way.
#pragma once

#include <filesystem>
#include <string>

#include <CLI/CLI.hpp>

void addPlayCommand(CLI::App& app);
void addProgressCommand(CLI::App& app);

// The course plan that COURSE names: a plan file, or a folder holding course.toml. An
// empty COURSE is the bundled demo course, found beside the program
// (<program folder>/courses/demo) or in an installed layout
// (<program folder>/../share/course/courses/demo).
std::filesystem::path findCoursePlan(const std::string& course);

// --state-dir, worded the same for every command that reads or writes saved progress.
void addStateDirOption(CLI::App& command, std::string& stateDir);
