// What a trainer reads from the result records: one summary a learner and, for each quiz,
// how its questions went. Built a record at a time, as a source hands them over, keeping
// only what the summaries need (a few hundred bytes a learner), so a log of any length is
// summed up in memory that grows with its learners, never with its lines.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "player/results_log.h"

namespace report {

// Which records a report takes: one learner's (the name's case folded, so "RENÉE ÅBERG"
// finds Renée Åberg) or everyone's, and those of a span of time.
class ReportFilter {
  public:
    ReportFilter() = default;
    // `learner` "" for every learner; `since` and `until` in seconds since the epoch,
    // both inclusive.
    ReportFilter(std::string_view learner, std::optional<std::int64_t> since,
                 std::optional<std::int64_t> until);
    bool admits(const player::ResultEntry& entry) const;

  private:
    std::string learner_;  // folded
    std::optional<std::int64_t> since_;
    std::optional<std::int64_t> until_;
};

// The latest attempt at one quiz step.
struct QuizAttempt {
    std::string step;
    bool passed = false;
    std::string right;             // the right answers, as the quiz gave them
    std::optional<int> questions;  // how many it asked, where the log says
};

struct LearnerSummary {
    std::string learner;  // UTF-8, as logged
    // The earliest and the latest time, in seconds since the epoch (none when no record
    // had a time that could be read).
    std::optional<std::int64_t> firstSeen;
    std::optional<std::int64_t> lastSeen;
    int lessonsTaken = 0;              // of four, by the line written last
    std::vector<QuizAttempt> quizzes;  // in the order first taken
    bool finished = false;             // some run finished the course
    std::int64_t secondsSpent = 0;
    std::optional<std::int64_t> lastLineSecond;  // of the line written last, for the gaps
    int quizzesPassed() const;
};

// How one question of a quiz went, at each learner's first attempt at the quiz.
struct QuestionTally {
    int learners = 0;  // who answered it
    int rightFirstTime = 0;
    std::map<std::string, int> wrongAnswers;  // the letter given -> learners
    // The wrong answer given most often (the first in the alphabet of equals); "" if none.
    std::string mostCommonWrong() const;
};

struct QuizQuestions {
    std::string step;
    std::vector<QuestionTally> questions;  // in the order the quiz asks them
};

// Lines of one learner further apart than this count as a break, not as time spent.
inline constexpr std::int64_t kLongestGapSeconds = 30 * 60;

class ProgressReport {
  public:
    // Takes one record, in the order the source wrote them. A record whose time cannot be
    // read counts for nothing but its learner.
    void add(const player::ResultEntry& entry);

    // One summary a learner, in the order each first appears.
    const std::vector<LearnerSummary>& learners() const { return learners_; }
    // Each quiz with answers recorded, in the order first taken.
    const std::vector<QuizQuestions>& quizzes() const { return quizzes_; }

  private:
    void tallyFirstAttempt(const player::ResultEntry& entry);

    std::vector<LearnerSummary> learners_;
    std::unordered_map<std::string, std::size_t> indexOf_;
    std::vector<QuizQuestions> quizzes_;
};

// "4 of 8" (or the right answers alone when the log does not say how many were asked).
std::string rightAnswersText(const QuizAttempt& quiz);
// "1 h 05 min", "12 min", "under a minute".
std::string durationText(std::int64_t seconds);

}  // namespace report
