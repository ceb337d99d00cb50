// SCORM packages: the web package of a course with the LMS adapter script, its
// imsmanifest.xml, zipped for upload to a learning management system. docs/lms.md.
#pragma once

#include <filesystem>

#include "packaging/scorm_manifest.h"

// Writes `out`, the package of the course whose plan is `planFile`, with the web runtime
// from `runtime` (empty: web::findWebRuntime's search). Returns the number of files in it.
std::size_t writeScormPackage(packaging::ScormVersion version,
                              const std::filesystem::path& planFile,
                              const std::filesystem::path& runtime,
                              const std::filesystem::path& out);
