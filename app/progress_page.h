// `course progress --html FILE`: one self-contained web page for a trainer, headed by the
// course's title and saying what it was made from and when: the summary table and, for
// each quiz, charts as inline SVG of who passed, the right answers and how each question
// went, with no script and nothing fetched.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "report/course_names.h"
#include "report/progress_report.h"
#include "report/result_source.h"

namespace app {

// What the page was made from: the source's reading and the span of time asked for.
struct PageSource {
    const report::SourceReading& reading;
    std::optional<std::int64_t> since;
    std::optional<std::int64_t> until;
};

void writeProgressPage(const std::filesystem::path& page, const PageSource& source,
                       const report::ProgressReport& progress, const report::CourseNames& names);

}  // namespace app
