// An advisory lock (flock) on a file of its own, held while the object lives: how one
// run keeps a learner's progress to itself, and how runs take turns at a shared file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace course {

class FileLock {
  public:
    // The lock on `file` (created when missing) when no one else holds it, else nothing;
    // a file that cannot be opened is a CourseError naming `name` (or else the file).
    static std::optional<FileLock> tryToTake(const std::filesystem::path& file,
                                             const std::string& name = {});
    // The lock on `file`, once whoever holds it lets it go.
    static FileLock take(const std::filesystem::path& file);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

  private:
    explicit FileLock(int descriptor) : descriptor_(descriptor) {}
    int descriptor_;
};

}  // namespace course
