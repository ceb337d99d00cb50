// The course text file read by record number, as the original's file 1 with 40-byte
// records: every record lies at offset 40 x (n - 1).
#include "framework/course_text.h"

#include <system_error>

#include "framework/course_error.h"

namespace course {

CourseText::CourseText(const std::filesystem::path& file) : path_(file), attached_(true) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        throw CourseError("course text " + file.string() + ": no such file");
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        throw CourseError("course text " + file.string() + ": cannot be read (" + error.message() +
                          ")");
    }
    if (size % kRecordLength != 0) {
        throw CourseError("course text " + file.string() + ": " + std::to_string(size) +
                          " bytes is not a whole number of " + std::to_string(kRecordLength) +
                          "-byte records");
    }
    file_.open(file, std::ios::binary);
    if (!file_) {
        throw CourseError("course text " + file.string() + ": cannot be opened");
    }
    recordCount_ = static_cast<int>(size / kRecordLength);
}

std::string CourseText::read(int n) {
    if (!attached_) {
        throw CourseError("course text: no course text file was given, so record " +
                          std::to_string(n) + " cannot be read");
    }
    if (n < 1 || n > recordCount_) {
        throw CourseError("course text " + path_.string() + ": record " + std::to_string(n) +
                          " is outside the file's records 1.." + std::to_string(recordCount_));
    }
    std::string record(kRecordLength, ' ');
    file_.clear();
    file_.seekg(static_cast<std::streamoff>(n - 1) * static_cast<std::streamoff>(kRecordLength));
    file_.read(record.data(), static_cast<std::streamsize>(kRecordLength));
    if (file_.gcount() != static_cast<std::streamsize>(kRecordLength)) {
        throw CourseError("course text " + path_.string() + ": record " + std::to_string(n) +
                          " cannot be read");
    }
    return record;
}

}  // namespace course
