// Splitting one line of a console script into its blank-separated words, numbers, "-"
// and quoted texts; `#` starts a comment that runs to the end of the line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/console_script.h"

namespace app {

// Throws course::CourseError naming `fileName` and `lineNumber` for a malformed line.
std::vector<ScriptArgument> readScriptLine(std::string_view line, int lineNumber,
                                           const std::string& fileName);

}  // namespace app
