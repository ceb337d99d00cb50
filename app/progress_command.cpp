// `course progress [COURSE]`: what a trainer reads from a course's results log: a summary
// a learner (the default), one learner's history (--learner), as a table, as CSV or JSON
// for other tools, or as one self-contained web page with a chart for each quiz (--html).
#include <algorithm>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/commands.h"
#include "app/output_guard.h"
#include "app/play_command.h"
#include "app/progress_page.h"
#include "framework/course_error.h"
#include "framework/printable_text.h"
#include "player/plan_reader.h"
#include "player/progress_store.h"
#include "report/progress_report.h"
#include "report/report_time.h"
#include "report/results_log_reader.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using player::ResultEntry;
using report::LearnerSummary;

using Rows = std::vector<std::vector<std::string>>;

std::string timeText(std::optional<std::int64_t> seconds) {
    return seconds ? report::isoLocalTime(*seconds) : std::string();
}

// The width a UTF-8 text takes on a terminal, one column a character.
std::size_t displayWidth(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void printTable(const Rows& rows) {
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], displayWidth(course::printable(row[i])));
    }
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            const std::string cell = course::printable(row[i]);
            line += cell;
            if (i + 1 < row.size())
                line += std::string(widths[i] - displayWidth(cell) + 2, ' ');
        }
        std::cout << line << '\n';
    }
}

// RFC 4180: every field quoted where it holds a comma, a quote or a line end, quotes
// doubled, lines ended by CR LF.
std::string csvField(const std::string& field) {
    const std::string text = course::printable(field);
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

void printCsv(const Rows& rows) {
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i)
            line += (i == 0 ? "" : ",") + csvField(row[i]);
        std::cout << line << "\r\n";
    }
}

std::string rightAnswers(const LearnerSummary& summary) {
    std::string text;
    for (const report::QuizAttempt& quiz : summary.quizzes)
        text += (text.empty() ? "" : ", ") + report::rightAnswersText(quiz);
    return text.empty() ? "-" : text;
}

Rows summaryRows(const std::vector<LearnerSummary>& summaries, bool forMachines) {
    Rows rows{{"learner", "first_seen", "last_seen", "lessons_taken", "quizzes_passed",
               "quizzes_taken", "right_answers", "finished", "time_spent"}};
    if (!forMachines)
        rows = {{"learner", "first seen", "last seen", "lessons", "quizzes passed", "right answers",
                 "finished", "time spent"}};
    for (const LearnerSummary& s : summaries) {
        const std::string firstSeen = timeText(s.firstSeen);
        const std::string lastSeen = timeText(s.lastSeen);
        const std::string passed = std::to_string(s.quizzesPassed());
        const std::string taken = std::to_string(s.quizzes.size());
        if (forMachines) {
            rows.push_back({s.learner, firstSeen, lastSeen, std::to_string(s.lessonsTaken), passed,
                            taken, rightAnswers(s), s.finished ? "yes" : "no",
                            std::to_string(s.secondsSpent)});
        } else {
            rows.push_back({s.learner, firstSeen, lastSeen,
                            std::to_string(s.lessonsTaken) + " of 4", passed + " of " + taken,
                            rightAnswers(s), s.finished ? "yes" : "no",
                            report::durationText(s.secondsSpent)});
        }
    }
    return rows;
}

Rows historyRows(const std::vector<ResultEntry>& entries) {
    Rows rows{{"time", "step", "module", "lesson", "event"}};
    for (const ResultEntry& entry : entries) {
        rows.push_back({entry.time, entry.step, entry.module,
                        entry.lesson ? std::to_string(*entry.lesson) : "",
                        report::eventText(entry)});
    }
    return rows;
}

json summaryJson(const std::vector<LearnerSummary>& summaries) {
    json all = json::array();
    for (const LearnerSummary& s : summaries) {
        json quizzes = json::array();
        for (const report::QuizAttempt& quiz : s.quizzes) {
            quizzes.push_back({{"step", quiz.step},
                               {"passed", quiz.passed},
                               {"right", quiz.right},
                               {"questions", quiz.questions ? json(*quiz.questions) : json()}});
        }
        all.push_back({{"learner", s.learner},
                       {"first_seen", timeText(s.firstSeen)},
                       {"last_seen", timeText(s.lastSeen)},
                       {"lessons_taken", s.lessonsTaken},
                       {"quizzes_passed", s.quizzesPassed()},
                       {"quizzes_taken", s.quizzes.size()},
                       {"quizzes", quizzes},
                       {"finished", s.finished},
                       {"time_spent", s.secondsSpent}});
    }
    return all;
}

json historyJson(const std::vector<ResultEntry>& entries) {
    json all = json::array();
    for (const ResultEntry& entry : entries) {
        all.push_back({{"time", entry.time},
                       {"step", entry.step},
                       {"module", entry.module},
                       {"lesson", entry.lesson ? json(*entry.lesson) : json()},
                       {"event", report::eventText(entry)},
                       {"quiz_result", entry.quizResult ? json(*entry.quizResult) : json()},
                       {"right", entry.score ? json(*entry.score) : json()},
                       {"questions", entry.questions ? json(*entry.questions) : json()},
                       {"quit", entry.quit},
                       {"finished", entry.finished}});
    }
    return all;
}

// The plan COURSE names; none when it names no file or folder and is taken as a course id.
std::optional<player::CoursePlan> planOf(const std::string& course) {
    if (!course.empty() && !fs::exists(course) && course.find('/') == std::string::npos)
        return std::nullopt;
    return player::readCoursePlan(findCoursePlan(course), course::moduleTable());
}

// The skipped lines by name, the first few, and how many there were in all.
void reportSkipped(const report::SourceReading& reading) {
    for (const report::SkippedRecord& skipped : reading.firstSkipped) {
        std::cerr << "course: " << course::printable(skipped.where) << ": not a result entry ("
                  << course::printable(skipped.why) << "); skipped\n";
    }
    if (reading.skipped > reading.firstSkipped.size()) {
        std::cerr << "course: " << reading.skipped << " lines in all were not result entries and "
                  << "were skipped\n";
    }
}

}  // namespace

void runProgressCommand(const ProgressOptions& options) {
    const std::optional<player::CoursePlan> plan = planOf(options.course);
    const player::ProgressStore store(options.stateDir.empty()
                                          ? player::ProgressStore::defaultRoot()
                                          : fs::path(options.stateDir),
                                      plan ? plan->id : options.course);
    if (!options.html.empty()) {
        OutputGuard guard;
        guard.protectSaves(store);
        if (plan)
            guard.protectCourse(*plan);
        guard.checkFile(options.html);
    }
    const report::ReportFilter filter(options.learner, std::nullopt, std::nullopt);
    report::ProgressReport progress;
    std::vector<ResultEntry> history;
    const report::SourceReading reading =
        report::readResultsLog(store.resultsLog(), [&](const ResultEntry& entry) {
            if (!filter.admits(entry))
                return;
            progress.add(entry);
            if (!options.learner.empty())
                history.push_back(entry);
        });
    reportSkipped(reading);
    if (!options.html.empty()) {
        writeProgressPage(options.html, store.resultsLog(), progress.learners());
        return;
    }
    if (!options.learner.empty()) {
        if (history.empty()) {
            throw course::CourseError("no results for the learner \"" + options.learner + "\" in " +
                                      store.resultsLog().string());
        }
        if (options.json)
            std::cout << historyJson(history).dump(1) << '\n';
        else if (options.csv)
            printCsv(historyRows(history));
        else
            printTable(historyRows(history));
        return;
    }
    const std::vector<LearnerSummary>& summaries = progress.learners();
    if (options.json) {
        std::cout << summaryJson(summaries).dump(1) << '\n';
    } else if (options.csv) {
        printCsv(summaryRows(summaries, true));
    } else if (summaries.empty()) {
        std::cout << "No results yet (" << course::printable(store.resultsLog().string()) << ").\n";
    } else {
        printTable(summaryRows(summaries, false));
    }
}
