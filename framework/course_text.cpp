// The course text file read by record number, as the original's file 1 with 40-byte
// records: every record lies at offset 40 x (n - 1), and a read past the last whole record
// is past the end of the file. The file is read whole when it is opened, so a course never
// waits on it again.
#include "framework/course_text.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "framework/atomic_file.h"
#include "framework/course_error.h"
#include "framework/file_io.h"
#include "framework/json_document.h"
#include "framework/read_limits.h"

namespace course {
namespace {

// Why a record that seems to be in the file is not: its bytes make no whole record.
std::string partRecordNote(std::size_t bytes) {
    if (bytes == 0)
        return "";
    return " (the " + std::to_string(bytes) +
           (bytes == 1 ? " byte after them is" : " bytes after them are") + " no whole record)";
}

}  // namespace

CourseText::CourseText(const std::filesystem::path& file)
    : path_(file),
      attached_(true),
      records_(readWholeFile(file, kCourseTextLimit, "course text " + file.string())),
      recordCount_(static_cast<int>(records_.size() / kRecordLength)) {}

std::string_view CourseText::partRecord() const {
    return std::string_view(records_).substr(static_cast<std::size_t>(recordCount_) *
                                             kRecordLength);
}

std::string CourseText::read(int n) {
    if (!attached_) {
        throw CourseError("course text: no course text file was given, so record " +
                          std::to_string(n) + " cannot be read");
    }
    if (n < 1 || n > recordCount_) {
        throw CourseError("course text " + path_.string() + ": record " + std::to_string(n) +
                          " is outside the file's records 1.." + std::to_string(recordCount_) +
                          partRecordNote(partRecord().size()));
    }
    return records_.substr(static_cast<std::size_t>(n - 1) * kRecordLength, kRecordLength);
}

std::filesystem::path labelsFileOf(const std::filesystem::path& textFile) {
    std::filesystem::path file = textFile;
    // Appends to the whole name instead of replacing the extension: "a.txt" becomes
    // "a.txt.labels.json".
    file += ".labels.json";
    return file;
}

std::optional<std::map<std::string, int>> readLabels(const std::filesystem::path& textFile) {
    const std::filesystem::path file = labelsFileOf(textFile);
    std::error_code lookup;
    // With the error_code form a failed lookup does not throw but counts as no labels file. An
    // existing file with an empty object gives an empty map instead.
    if (!std::filesystem::exists(file, lookup))
        return std::nullopt;
    std::map<std::string, int> labels;
    try {
        const nlohmann::json names = parseJsonDocument(readWholeFile(file, kLabelsFileLimit),
                                                       file.string() + ": not a labels file");
        if (!names.is_object())
            throw CourseError(file.string() + ": not a labels file (not a JSON object)");
        for (const auto& [name, record] : names.items()) {
            // Converting a fraction or a number past int (1e72) to int would be undefined.
            if (!record.is_number_integer() || record.get<std::int64_t>() < 0 ||
                record.get<std::int64_t>() > std::numeric_limits<int>::max()) {
                throw CourseError(file.string() + ": not a labels file (label " + name +
                                  " is no record number)");
            }
            labels.emplace(name, record.get<int>());
        }
    } catch (const nlohmann::json::exception& error) {
        // Only the JSON library's own exceptions are reworded here; a CourseError thrown inside
        // the try passes through as it is.
        throw CourseError(file.string() + ": not a labels file (" + error.what() + ")");
    }
    return labels;
}

void writeLabels(const std::filesystem::path& textFile, const std::map<std::string, int>& labels) {
    const std::filesystem::path file = labelsFileOf(textFile);
    if (labels.empty()) {
        // Removing a file that does not exist is no error, but any other failure throws a
        // filesystem_error.
        std::filesystem::remove(file);
        return;
    }
    writeFileAtomically(file, nlohmann::json(labels).dump(2) + "\n");
}

}  // namespace course
