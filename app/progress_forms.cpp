// Rows and JSON objects of each part of the report; the tables and CSV share the rows.
#include "app/progress_forms.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "framework/printable_text.h"
#include "report/report_time.h"

namespace app {
namespace {

using nlohmann::json;
using report::LearnerSummary;

// A missing time becomes an empty text, so a table cell stays blank instead of showing a made-up
// date.
std::string readable(std::optional<std::int64_t> seconds) {
    return seconds ? report::readableTime(*seconds) : std::string();
}

// Used for the CSV and JSON forms. In JSON a missing time is therefore an empty string, whereas a
// missing count is null.
std::string iso(std::optional<std::int64_t> seconds) {
    return seconds ? report::isoLocalTime(*seconds) : std::string();
}

// A default-constructed json value is null, which keeps "not known" apart from a real 0.
json number(std::optional<int> value) {
    return value ? json(*value) : json();
}

// A count the course keeps as text ("4"), or nothing when it is not a whole number.
std::optional<int> countOf(const std::string& text) {
    // The empty text needs its own test, because all_of holds for an empty range and stoi would
    // then throw. The limit of six digits keeps the largest value at 999999, well inside an int.
    // So "12" gives 12, while "-1", "4 " and "1234567" give nothing.
    if (text.empty() || text.size() > 6 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(text);
}

// The result holds pointers to the learner's own quiz attempts, not copies, so the learner must
// outlive it and stay unchanged while it is in use.
std::vector<const report::QuizAttempt*> attemptsInCourseOrder(const LearnerSummary& learner,
                                                              const report::CourseNames& names) {
    std::vector<const report::QuizAttempt*> attempts;
    for (const report::QuizAttempt& quiz : learner.quizzes)
        attempts.push_back(&quiz);
    // A step for which the names give no position counts as SIZE_MAX and goes behind those that
    // have one. The sort is stable, so such steps keep the order they had among themselves.
    std::stable_sort(attempts.begin(), attempts.end(), [&](const auto* a, const auto* b) {
        return names.order(a->step).value_or(SIZE_MAX) < names.order(b->step).value_or(SIZE_MAX);
    });
    return attempts;
}

// Prints a JSON array one element at a time, so no tree of the whole is held.
class JsonArray {
  public:
    // The opening bracket goes out at once, so finish() has to be called even when no element is
    // added; otherwise the output is not valid JSON.
    explicit JsonArray(std::ostream& out) : out_(out) { out_ << "["; }
    void add(const json& element) {
        // The separator is written before an element rather than after it, because only the next
        // add() or finish() shows whether another one follows.
        out_ << (first_ ? "\n" : ",\n") << element.dump(1);
        first_ = false;
    }
    // With no element this closes to "[]"; otherwise the bracket stands on a line of its own.
    void finish() { out_ << (first_ ? "]\n" : "\n]\n"); }

  private:
    std::ostream& out_;
    bool first_ = true;
};

// One JSON object on one line, its members in the order given.
class JsonLine {
  public:
    // The value is UTF-8 (the log's texts are checked as they are read): only quotes,
    // backslashes and control characters need escapes.
    JsonLine& text(const char* name, const std::string& value) {
        member(name);
        line_ += '"';
        // Bytes of a multi-byte UTF-8 character may be negative as plain char. The cast to
        // unsigned char below keeps them from passing as control characters, so they are copied
        // unchanged.
        for (const char c : value) {
            if (c == '"' || c == '\\') {
                line_ += '\\';
                line_ += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                line_ += escape;
            } else {
                line_ += c;
            }
        }
        line_ += '"';
        return *this;
    }
    JsonLine& number(const char* name, std::optional<int> value) {
        member(name);
        line_ += value ? std::to_string(*value) : "null";
        return *this;
    }
    JsonLine& flag(const char* name, bool value) {
        member(name);
        line_ += value ? "true" : "false";
        return *this;
    }
    // Closes the object in the returned copy only; line_ itself stays open.
    std::string done() { return line_ + "}"; }

  private:
    void member(const char* name) {
        // line_ starts as a lone "{", so a length above 1 means that a member is already there and
        // a comma is due. The name is copied without escapes and must need none.
        line_ += line_.size() > 1 ? ", \"" : "\"";
        line_ += name;
        line_ += "\": ";
    }
    std::string line_ = "{";
};

// The share is a fraction rounded to two decimals, and 0 when no learner has answered, which also
// avoids dividing by zero. With 2 right of 3 learners, 66.67 rounds to 67 and gives 0.67.
double shareOf(const report::QuestionTally& question) {
    return question.learners == 0
               ? 0.0
               : std::round(100.0 * question.rightFirstTime / question.learners) / 100.0;
}

}  // namespace

std::string zoneLine() {
    return "Times are local time in " + course::printable(report::localZoneName()) + ".";
}

// Joins one part for each quiz with "; ". The text is empty for a learner without quizzes, and
// callers decide how to show that.
std::string rightAnswersLine(const LearnerSummary& learner, const report::CourseNames& names) {
    std::string text;
    for (const report::QuizAttempt* quiz : attemptsInCourseOrder(learner, names))
        text += (text.empty() ? "" : "; ") + names.quizHeading(quiz->step) + ": " +
                report::rightAnswersText(*quiz);
    return text;
}

std::string quizzesPassedText(const LearnerSummary& learner) {
    if (learner.quizzes.empty())
        return "No quiz taken";
    // The second number counts the quizzes in this learner's summary, not those in the course
    // plan.
    return std::to_string(learner.quizzesPassed()) + " of " +
           std::to_string(learner.quizzes.size());
}

// As with the attempts of one learner, these are pointers into the report, which must outlive
// them; quizzes without a known position come last.
std::vector<const report::QuizQuestions*> quizzesInCourseOrder(
    const report::ProgressReport& progress, const report::CourseNames& names) {
    std::vector<const report::QuizQuestions*> quizzes;
    for (const report::QuizQuestions& quiz : progress.quizzes())
        quizzes.push_back(&quiz);
    std::stable_sort(quizzes.begin(), quizzes.end(), [&](const auto* a, const auto* b) {
        return names.order(a->step).value_or(SIZE_MAX) < names.order(b->step).value_or(SIZE_MAX);
    });
    return quizzes;
}

std::string shareText(const report::QuestionTally& question) {
    // The product is rounded, not cut off, because a share such as 0.29 times 100 falls just below
    // 29 in binary floating point and would print as 28%.
    return std::to_string(static_cast<int>(std::lround(shareOf(question) * 100))) + "%";
}

// Each form walks the learners in the order the report gives them. With no learners, JSON is still
// an empty array and CSV still has its header row, so other tools can read either.
void printSummary(std::ostream& out, ReportForm form, const report::ProgressReport& progress,
                  const report::CourseNames& names) {
    if (form == ReportForm::Json) {
        JsonArray all(out);
        for (const LearnerSummary& s : progress.learners()) {
            json quizzes = json::array();
            for (const report::QuizAttempt* quiz : attemptsInCourseOrder(s, names)) {
                // nlohmann::json turns a braced list into an object only if each element is a pair
                // that starts with a string; any other element would make it an array. The right
                // answers are kept as text and become null here when they are not a plain count.
                quizzes.push_back({{"step", quiz->step},
                                   {"title", names.quizHeading(quiz->step)},
                                   {"passed", quiz->passed},
                                   {"right", number(countOf(quiz->right))},
                                   {"questions", number(quiz->questions)}});
            }
            // nlohmann::json keeps the members of an object sorted by name, so the output does not
            // follow the order written here.
            all.add({{"learner", s.learner},
                     {"first_seen", iso(s.firstSeen)},
                     {"last_seen", iso(s.lastSeen)},
                     {"lessons_taken", s.lessonsTaken},
                     {"quizzes_passed", s.quizzesPassed()},
                     {"quizzes_taken", s.quizzes.size()},
                     {"quizzes", quizzes},
                     {"finished", s.finished},
                     {"time_spent", s.secondsSpent}});
        }
        all.finish();
        return;
    }
    if (form == ReportForm::Csv) {
        CsvWriter csv(out);
        csv.row({"learner", "first_seen", "last_seen", "lessons_taken", "quizzes_passed",
                 "quizzes_taken", "right_answers", "finished", "time_spent"});
        for (const LearnerSummary& s : progress.learners()) {
            // CSV carries ISO times and plain seconds for other programs to work with, where the
            // table below shows readable times and durations.
            csv.row({s.learner, iso(s.firstSeen), iso(s.lastSeen), std::to_string(s.lessonsTaken),
                     std::to_string(s.quizzesPassed()), std::to_string(s.quizzes.size()),
                     rightAnswersLine(s, names), s.finished ? "yes" : "no",
                     std::to_string(s.secondsSpent)});
        }
        return;
    }
    TablePrinter table(out, {"learner", "first seen", "last seen", "lessons", "quizzes passed",
                             "finished", "time spent", "right answers"});
    for (const LearnerSummary& s : progress.learners()) {
        const std::string right = rightAnswersLine(s, names);
        // The time and duration texts are made for people here, and an empty list of right answers
        // shows as "-".
        table.add({s.learner, readable(s.firstSeen), readable(s.lastSeen),
                   std::to_string(s.lessonsTaken) + " of 4", quizzesPassedText(s),
                   s.finished ? "yes" : "no", report::durationText(s.secondsSpent),
                   right.empty() ? "-" : right});
    }
    table.finish();
    out << zoneLine() << '\n';
}

// The tallies count first attempts, and all three forms share the same quiz order. Questions are
// numbered by their place in the tally, starting from 1.
void printQuestions(std::ostream& out, ReportForm form, const report::ProgressReport& progress,
                    const report::CourseNames& names) {
    const std::vector<const report::QuizQuestions*> quizzes = quizzesInCourseOrder(progress, names);
    if (form == ReportForm::Json) {
        JsonArray all(out);
        for (const report::QuizQuestions* quiz : quizzes) {
            json questions = json::array();
            for (std::size_t i = 0; i < quiz->questions.size(); ++i) {
                const report::QuestionTally& q = quiz->questions[i];
                // An empty text means that there is no wrong answer to name. It has to be tested
                // before wrongAnswers.at(), which throws for a key that is not in the map.
                const std::string wrong = q.mostCommonWrong();
                questions.push_back(
                    {{"question", i + 1},
                     {"learners", q.learners},
                     {"right_first_time", q.rightFirstTime},
                     {"share_right", shareOf(q)},
                     {"most_common_wrong", wrong.empty() ? json() : json(wrong)},
                     {"most_common_wrong_learners", wrong.empty() ? 0 : q.wrongAnswers.at(wrong)}});
            }
            all.add({{"step", quiz->step},
                     {"title", names.quizHeading(quiz->step)},
                     {"questions", questions}});
        }
        all.finish();
        return;
    }
    if (form == ReportForm::Csv) {
        CsvWriter csv(out);
        csv.row({"quiz", "quiz_title", "question", "learners", "right_first_time", "share_right",
                 "most_common_wrong", "most_common_wrong_learners"});
        for (const report::QuizQuestions* quiz : quizzes) {
            for (std::size_t i = 0; i < quiz->questions.size(); ++i) {
                const report::QuestionTally& q = quiz->questions[i];
                const std::string wrong = q.mostCommonWrong();
                char share[16];
                // Always two decimals, so a half is "0.50" here, while JSON writes the number 0.5.
                std::snprintf(share, sizeof share, "%.2f", shareOf(q));
                csv.row({quiz->step, names.quizHeading(quiz->step), std::to_string(i + 1),
                         std::to_string(q.learners), std::to_string(q.rightFirstTime), share, wrong,
                         std::to_string(wrong.empty() ? 0 : q.wrongAnswers.at(wrong))});
            }
        }
        return;
    }
    // Only the table form gets this far; JSON and CSV have already returned with an empty array or
    // a bare header.
    if (quizzes.empty()) {
        out << "No quiz answers recorded yet.\n";
        return;
    }
    for (const report::QuizQuestions* quiz : quizzes) {
        // The heading goes straight to the stream and not through the table, so it is made
        // printable here.
        out << course::printable(names.quizHeading(quiz->step))
            << ", at each learner's first attempt:\n";
        TablePrinter table(out, {"question", "right the first time", "share", "most common wrong"});
        for (std::size_t i = 0; i < quiz->questions.size(); ++i) {
            const report::QuestionTally& q = quiz->questions[i];
            const std::string wrong = q.mostCommonWrong();
            // For 3 learners of whom 2 were right and one answered "B", the row reads "1", "2 of
            // 3", "67%", "B (1 learner)" if it is the first question.
            table.add({std::to_string(i + 1),
                       std::to_string(q.rightFirstTime) + " of " + std::to_string(q.learners),
                       shareText(q),
                       wrong.empty()
                           ? "-"
                           : wrong + " (" + std::to_string(q.wrongAnswers.at(wrong)) +
                                 (q.wrongAnswers.at(wrong) == 1 ? " learner)" : " learners)")});
        }
        table.finish();
        out << '\n';
    }
}

// The stream is kept by reference and must outlive the printer. Nothing is written before the
// first entry arrives.
HistoryPrinter::HistoryPrinter(std::ostream& out, ReportForm form, const report::CourseNames& names)
    : out_(out), form_(form), names_(names) {}

// Creates just the writer that the form needs, so csv_ and table_ may be used only under the same
// form test. add() calls this once, before the first entry is written.
void HistoryPrinter::start() {
    if (form_ == ReportForm::Csv) {
        csv_.emplace(out_);
        csv_->row({"time", "step", "module", "lesson", "event"});
    } else if (form_ == ReportForm::Table) {
        table_.emplace(out_, TableRow{"time", "lesson", "what happened"});
    } else {
        out_ << "[";
    }
}

void HistoryPrinter::add(const player::ResultEntry& entry) {
    // Opening the output late leaves the stream untouched when no entry passes the filter, and the
    // caller can then report an error instead of an empty history.
    if (lines_++ == 0)
        start();
    // A time that cannot be read does not drop the entry: it is printed with an empty time.
    const std::optional<std::int64_t> second = report::secondsOfIsoTime(entry.time);
    const std::string lesson = entry.lesson ? std::to_string(*entry.lesson) : "";
    const std::string event = report::eventText(entry, names_);
    if (form_ == ReportForm::Csv) {
        csv_->row({iso(second), entry.step, entry.module, lesson, event});
    } else if (form_ == ReportForm::Table) {
        table_->add({readable(second), lesson, event});
    } else {
        // Written a member at a time: a history may have millions of lines, and a JSON
        // tree a line took several times as long as reading the log.
        const std::optional<int> right = entry.score ? countOf(*entry.score) : std::nullopt;
        // lines_ was already raised above, so 1 marks the first entry, which gets no comma before
        // it.
        out_ << (lines_ == 1 ? "\n" : ",\n")
             << JsonLine()
                    .text("time", iso(second))
                    .text("step", entry.step)
                    .text("module", entry.module)
                    .number("lesson", entry.lesson)
                    .text("event", event)
                    .number("quiz_result", entry.quizResult)
                    .number("right", right)
                    .number("questions", entry.questions)
                    .flag("quit", entry.quit)
                    .flag("finished", entry.finished)
                    .done();
    }
}

// Returns false, having written nothing, when no entry was added; the caller turns that into its
// "no results" error. Call it once, after the last add(), since the table and the JSON array are
// closed only here. CSV rows need no closing.
bool HistoryPrinter::finish() {
    if (lines_ == 0)
        return false;
    if (form_ == ReportForm::Table) {
        table_->finish();
        out_ << zoneLine() << '\n';
    } else if (form_ == ReportForm::Json) {
        out_ << "\n]\n";
    }
    return true;
}

}  // namespace app
