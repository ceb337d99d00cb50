// The course text file: fixed 40-byte records, one screen line each, read by number
// (file 1 of the original). Opened read-only once for the whole course.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace course {

inline constexpr std::size_t kRecordLength = 40;

class CourseText {
  public:
    // Reads the file; a missing file or one that is no regular file is a CourseError
    // naming the file. Bytes after the last whole record (a DOS editor's end-of-file byte,
    // say) are no record: reading them is reading past the end.
    explicit CourseText(const std::filesystem::path& file);
    // No course text file: every read is a CourseError (for modules that read none).
    CourseText() = default;

    int recordCount() const { return recordCount_; }
    const std::filesystem::path& path() const { return path_; }
    // The bytes after the last whole record; empty in a file that `course text build` wrote.
    std::string_view partRecord() const;

    // Record n (1-based), 40 bytes; a number outside 1..recordCount() is a CourseError
    // naming the file and the record.
    std::string read(int n);

  private:
    std::filesystem::path path_;
    bool attached_ = false;
    std::string records_;
    int recordCount_ = 0;
};

// The labels file that `course text build` writes beside a record file: the record
// number of each label, as FILE.labels.json.
std::filesystem::path labelsFileOf(const std::filesystem::path& textFile);

// The labels of `textFile`, or nothing when its labels file cannot be opened. A file that
// is not a JSON object of label names and record numbers (0 to INT_MAX) is a CourseError
// "LABELS: not a labels file (why)".
std::optional<std::map<std::string, int>> readLabels(const std::filesystem::path& textFile);

// Writes the labels file of `textFile` atomically; with no labels there is no labels file,
// so one from an earlier build is removed.
void writeLabels(const std::filesystem::path& textFile, const std::map<std::string, int>& labels);

}  // namespace course
