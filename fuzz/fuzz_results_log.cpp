// Fuzzes the reading of the results log and the report built from it: the bytes are the
// log, read a line at a time into the summaries and question tallies of every report.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "report/course_names.h"
#include "report/progress_report.h"
#include "report/results_log_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path log = fuzz::scratchFolder() / "results.jsonl";
    fuzz::writeFile(log, fuzz::asText(data, size));
    report::ProgressReport everyone;
    const report::ReportFilter oneLearner("ann smith", std::nullopt, std::nullopt);
    report::ProgressReport ann;
    report::readResultsLog(log, [&](const player::ResultEntry& entry) {
        everyone.add(entry);
        if (oneLearner.admits(entry))
            ann.add(entry);
        report::eventText(entry, report::CourseNames());
    });
    for (const report::QuizQuestions& quiz : everyone.quizzes()) {
        for (const report::QuestionTally& question : quiz.questions)
            question.mostCommonWrong();
    }
    return 0;
}
