// The results log as a source of records: its rotated files (`results.1.jsonl`, …) in
// order and then `results.jsonl`, read a line at a time through a buffer of fixed size, so
// a log of any length is read in constant memory. A line that is not a result entry (cut
// short by a kill, of another version of the format, damaged) is skipped and counted.
#pragma once

#include <filesystem>
#include <vector>

#include "report/result_source.h"

namespace report {

// Hands every result entry of `log` and its rotated files to `sink`. A missing log has
// none; a file that cannot be read is a CourseError naming it.
SourceReading readResultsLog(const std::filesystem::path& log, const ResultSink& sink);

// The entries and the reading at once, for small logs (tests, tools).
struct ResultsReading {
    std::vector<player::ResultEntry> entries;
    SourceReading reading;
};
ResultsReading readResults(const std::filesystem::path& log);

}  // namespace report
