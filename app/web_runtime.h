// Where `course package` finds the web runtime (the page and its program) that a web,
// SCORM or cmi5 package is made of.
#pragma once

#include <filesystem>
#include <string>

namespace app {

// The web runtime folder: `given` when not empty, else $COURSE_WEB_RUNTIME, else web
// among the program's data (app/program_data.h), else this source tree's build-web/web. A
// named folder (given or the variable) without the runtime's files is a CourseError; so is
// finding none, naming the places looked at and how to build it.
std::filesystem::path findWebRuntime(const std::string& given);

}  // namespace app
