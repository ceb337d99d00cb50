// SCORM packages: the web package of a course with the LMS adapter script, its
// imsmanifest.xml, zipped for upload to a learning management system. docs/lms.md.
#pragma once

#include <cstddef>
#include <filesystem>

#include "packaging/scorm_manifest.h"
#include "player/course_plan.h"

namespace packaging {

// Writes `out`, the package of the course `plan`, made of the web runtime in the folder
// `runtime`. Returns the number of files in it.
std::size_t writeScormPackage(ScormVersion version, const player::CoursePlan& plan,
                              const std::filesystem::path& runtime,
                              const std::filesystem::path& out);

}  // namespace packaging
