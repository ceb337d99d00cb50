// What every source of result records gives the report: the records one at a time, in the
// order they were written, and an account of what it read and what it had to skip. The
// results log is one source (report/results_log_reader.h); a report is built the same way
// from any other.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "player/results_log.h"

namespace report {

// Takes one record; a source calls it once a record, never keeping the records itself.
using ResultSink = std::function<void(const player::ResultEntry&)>;

// A record the source could not use: where it is ("…/results.1.jsonl:7") and why.
struct SkippedRecord {
    std::string where;
    std::string why;
};

struct SourceReading {
    std::vector<std::string> origins;  // what was read, in order (the log's files)
    std::uint64_t records = 0;         // handed to the sink
    std::uint64_t skipped = 0;
    std::vector<SkippedRecord> firstSkipped;  // the first kMostSkippedNamed of them
};

// The skipped records a reading names one by one; the rest are counted.
inline constexpr std::size_t kMostSkippedNamed = 10;

// Counts a skipped record, keeping it by name while there is room.
void noteSkipped(SourceReading& reading, std::string where, std::string why);

}  // namespace report
