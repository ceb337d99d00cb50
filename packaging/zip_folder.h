// A folder packed into a zip file, as LMSs take course packages.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace packaging {

// Every regular file under `folder`, as '/'-separated paths relative to it, sorted. A
// symbolic link or other special file is a CourseError, since a package must hold its
// files themselves.
std::vector<std::string> filesUnder(const std::filesystem::path& folder);

// Writes `out` holding every file under `folder` at its relative path, compressed. The zip
// is written to a temporary file beside `out` and renamed over it at the end, so a failure
// leaves any old `out` as it was; it is a CourseError naming the file.
void zipFolder(const std::filesystem::path& folder, const std::filesystem::path& out);

}  // namespace packaging
