// The LMS adapter script that a SCORM package's page loads before its own (lms/scorm.js),
// and the line that tells it which SCORM version the package was made for.
#pragma once

#include <string>
#include <string_view>

#include "packaging/scorm_manifest.h"

namespace packaging {

std::string_view lmsAdapterScript();

// The script that sets window.courseScormVersion, loaded before the adapter.
std::string lmsVersionScript(ScormVersion version);

}  // namespace packaging
