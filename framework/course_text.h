// The course text file: fixed 40-byte records, one screen line each, read by number
// (file 1 of the original). Opened read-only once for the whole course.
#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

namespace course {

inline constexpr std::size_t kRecordLength = 40;

class CourseText {
  public:
    // Opens the file; a missing file or one that is not a whole number of records is a
    // CourseError naming the file.
    explicit CourseText(const std::filesystem::path& file);
    // No course text file: every read is a CourseError (for modules that read none).
    CourseText() = default;

    int recordCount() const { return recordCount_; }
    const std::filesystem::path& path() const { return path_; }

    // Record n (1-based), 40 bytes; a number outside 1..recordCount() is a CourseError
    // naming the file and the record.
    std::string read(int n);

  private:
    std::filesystem::path path_;
    bool attached_ = false;
    std::ifstream file_;
    int recordCount_ = 0;
};

}  // namespace course
