// The trainer's report in the forms of `course progress`: the summary, one learner's
// history and the quizzes' questions, each as a table for the terminal, as CSV or as
// JSON. Times are local: readable in the tables, with the zone named once beneath, and
// ISO 8601 with the offset in CSV and JSON.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/report_csv.h"
#include "app/report_table.h"
#include "report/course_names.h"
#include "report/progress_report.h"

namespace app {

enum class ReportForm { Table, Csv, Json };

void printSummary(std::ostream& out, ReportForm form, const report::ProgressReport& progress,
                  const report::CourseNames& names);

void printQuestions(std::ostream& out, ReportForm form, const report::ProgressReport& progress,
                    const report::CourseNames& names);

// A history printed line by line as its records come; nothing is printed before the
// first record, so a learner without any can still be an error.
class HistoryPrinter {
  public:
    HistoryPrinter(std::ostream& out, ReportForm form, const report::CourseNames& names);
    void add(const player::ResultEntry& entry);
    // Ends the table or the JSON array; false when no record came.
    bool finish();

  private:
    void start();

    std::ostream& out_;
    ReportForm form_;
    const report::CourseNames& names_;
    std::optional<TablePrinter> table_;
    std::optional<CsvWriter> csv_;
    std::size_t lines_ = 0;
};

// "Times are local time in Europe/Berlin."
std::string zoneLine();

// The learner's latest attempts in the course's order, "Customer objectives quiz: 4 of 6;
// …" ("" when none).
std::string rightAnswersLine(const report::LearnerSummary& learner,
                             const report::CourseNames& names);

// "1 of 3", or "No quiz taken".
std::string quizzesPassedText(const report::LearnerSummary& learner);

// The quizzes with answers recorded, in the course's order.
std::vector<const report::QuizQuestions*> quizzesInCourseOrder(
    const report::ProgressReport& progress, const report::CourseNames& names);

// The share of learners right the first time, "83%".
std::string shareText(const report::QuestionTally& question);

}  // namespace app
