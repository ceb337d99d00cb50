// Plain file reading and writing that several readers and writers share: a whole file
// read at once, a whole text written to a descriptor, and the error naming a file and
// the system's reason.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace course {

// The bytes of `file`. One that cannot be opened or read is a CourseError
// "NAME: cannot be read", NAME being `name` (how the caller's messages call the file,
// "console script x.con") or else the file's path.
std::string readWholeFile(const std::filesystem::path& file, const std::string& name = {});

// Writes all of `content` to the descriptor, going on after interrupted and partial
// writes; false when a write fails (errno says why, as for failWithErrno).
bool writeAll(int descriptor, std::string_view content);

// Throws a CourseError "FILE: WHAT: <errno's description>".
[[noreturn]] void failWithErrno(const std::filesystem::path& file, const std::string& what);

}  // namespace course
