// Writing a file so that a crash never leaves it torn: the content goes to a temporary
// file in the same folder, is flushed to disk, then renamed over the old file.
#pragma once

#include <filesystem>
#include <string_view>

namespace course {

// Replaces `file` with `content`; on failure (a full disk, an unwritable folder) throws a
// CourseError naming the file, and the old file is left as it was.
void writeFileAtomically(const std::filesystem::path& file, std::string_view content);

// Removes the temporary files that writes of `file` left when the process was killed
// between creating and renaming them. Only for a file no other process writes meanwhile.
void removeLeftoverTemporaries(const std::filesystem::path& file);

}  // namespace course
