// Plain file reading and writing that several readers and writers share: a whole file
// read at once within its format's size, a whole text written to a descriptor, and the
// error naming a file and the system's reason.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace course {

// The most a reader takes in from one file, and what the file is, for the message.
struct ReadLimit {
    std::size_t bytes;
    std::string_view what;  // "a picture file"
};

// Opens `file` for reading: a regular file within `limit`, opened without waiting (a
// FIFO with no writer would hold an ordinary open for ever). Returns the descriptor,
// blocking again, for the caller to close. A missing file, a folder, a FIFO, a device or
// a file past the limit is a CourseError "NAME: ...", NAME being `name` (how the
// caller's messages call the file, "console script x.con") or else the file's path.
int openRegularFile(const std::filesystem::path& file, ReadLimit limit,
                    const std::string& name = {});

// The bytes of `file`, opened as openRegularFile does; a file that grows past the limit
// while it is read is refused too.
std::string readWholeFile(const std::filesystem::path& file, ReadLimit limit,
                          const std::string& name = {});

// Writes all of `content` to the descriptor, going on after interrupted and partial
// writes; false when a write fails (errno says why, as for failWithErrno).
bool writeAll(int descriptor, std::string_view content);

// Throws a CourseError "FILE: WHAT: <errno's description>".
[[noreturn]] void failWithErrno(const std::filesystem::path& file, const std::string& what);

}  // namespace course
