// What a trainer reads from the results log: one summary a learner, and a learner's
// history in words. Pure functions of the log's entries, shared by every output format
// of `course progress`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "player/results_log.h"

namespace player {

// The latest attempt at one quiz step.
struct QuizAttempt {
    std::string step;
    bool passed = false;
    std::string right;             // the right answers, as the quiz gave them
    std::optional<int> questions;  // how many it asked, where the log says
};

struct LearnerSummary {
    std::string learner;  // UTF-8, as logged
    std::string firstSeen;
    std::string lastSeen;
    int lessonsTaken = 0;              // of four, by the latest line
    std::vector<QuizAttempt> quizzes;  // in the order first taken
    bool finished = false;             // some run finished the course
    long secondsSpent = 0;
    int quizzesPassed() const;
};

// Lines of one learner further apart than this count as a break, not as time spent.
inline constexpr long kLongestGapSeconds = 30 * 60;

// One summary a learner, in the order each first appears in the log.
std::vector<LearnerSummary> summarise(const std::vector<ResultEntry>& entries);

// "4 of 8" (or the right answers alone when the log does not say how many were asked).
std::string rightAnswersText(const QuizAttempt& quiz);
// "1 h 05 min", "12 min", "under a minute".
std::string durationText(long seconds);

// What happened on one line, in words: "passed quiz t1.quiz, 4 of 4 right", "left
// lesson 1 at page t1.facts (factpics)", "finished the course", "t1.intro (signon)".
std::string eventText(const ResultEntry& entry);

// The log's entries of the learner named (ignoring case), in the log's order.
std::vector<ResultEntry> entriesOf(const std::vector<ResultEntry>& entries,
                                   const std::string& learner);

}  // namespace player
