/*
 * Keeps the account of skipped records: counts each one, names only the first kMostSkippedNamed.
 */
#include "report/result_source.h"

namespace report {

void noteSkipped(SourceReading& reading, std::string where, std::string why) {
    ++reading.skipped;
    if (reading.firstSkipped.size() < kMostSkippedNamed)
        reading.firstSkipped.push_back({std::move(where), std::move(why)});
}

}  // namespace report
