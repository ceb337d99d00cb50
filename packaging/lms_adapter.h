// The LMS adapter scripts that a package's page loads before its own (under lms/ in the
// package), and the line that tells the SCORM adapter which version the package was made
// for.
#pragma once

#include <string>
#include <string_view>

#include "packaging/scorm_manifest.h"

namespace packaging {

// The scripts built into the program, by their names under lms/.
inline constexpr const char* kSharedScript = "adapter-shared.js";
inline constexpr const char* kScormScript = "scorm.js";
inline constexpr const char* kCmi5Script = "cmi5.js";

// One of the scripts above; another name is a CourseError.
std::string_view lmsScript(std::string_view name);

// The script that sets window.courseScormVersion, loaded before the adapter.
std::string lmsVersionScript(ScormVersion version);

}  // namespace packaging
