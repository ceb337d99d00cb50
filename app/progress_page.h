// `course progress --html FILE`: one self-contained web page for a trainer, the summary
// table and a chart a quiz as inline SVG, with no script and nothing fetched.
#pragma once

#include <filesystem>
#include <vector>

#include "report/progress_report.h"

void writeProgressPage(const std::filesystem::path& page, const std::filesystem::path& log,
                       const std::vector<report::LearnerSummary>& summaries);
