// Summaries and question tallies, a record at a time.
#include "report/progress_report.h"

#include <algorithm>
#include <cstdio>

#include "framework/hand_off.h"
#include "report/name_folding.h"
#include "report/report_time.h"

namespace report {
namespace {

// Reads quizResult unchecked, so the entry must have one; add returns early for those that don't.
QuizAttempt attemptOf(const player::ResultEntry& entry) {
    return {entry.step, *entry.quizResult == course::kQuizPassed, entry.score.value_or(""),
            entry.questions};
}

}  // namespace

// The wanted name is folded once here, so admits folds only the entry's name as it compares.
ReportFilter::ReportFilter(std::string_view learner, std::optional<std::int64_t> since,
                           std::optional<std::int64_t> until)
    : learner_(foldCase(learner)), since_(since), until_(until) {}

bool ReportFilter::admits(const player::ResultEntry& entry) const {
    if (!learner_.empty() && !foldsTo(entry.learner, learner_))
        return false;
    if (!since_ && !until_)
        return true;
    // Once either bound is set, an entry whose time can't be read is left out. Both bounds are
    // inclusive.
    const std::optional<std::int64_t> second = secondsOfIsoTime(entry.time);
    return second && (!since_ || *second >= *since_) && (!until_ || *second <= *until_);
}

// A retake replaces the earlier result, so a quiz passed first and failed later is not counted.
int LearnerSummary::quizzesPassed() const {
    return static_cast<int>(std::count_if(quizzes.begin(), quizzes.end(),
                                          [](const QuizAttempt& q) { return q.passed; }));
}

std::string QuestionTally::mostCommonWrong() const {
    std::string most;
    int count = 0;
    for (const auto& [answer, learners] : wrongAnswers) {
        // On a tie the answer met first stays; with no wrong answers the result is empty.
        if (learners > count) {
            most = answer;
            count = learners;
        }
    }
    return most;
}

// Entries must come in the order they were written: the lesson count and quiz results are taken
// from the latest, and time spent is summed from one entry to the next.
void ProgressReport::add(const player::ResultEntry& entry) {
    const std::optional<std::int64_t> second = secondsOfIsoTime(entry.time);
    // The size before the push is the index the new summary will get.
    auto [found, added] = indexOf_.try_emplace(entry.learner, learners_.size());
    if (added) {
        learners_.push_back({});
        learners_.back().learner = entry.learner;
    }
    LearnerSummary& summary = learners_[found->second];
    summary.lessonsTaken = static_cast<int>(entry.lessonsTaken.size());
    // Once set, finished stays set, whatever later entries say.
    summary.finished = summary.finished || entry.finished;
    if (second) {
        // The gap to the line written before: a gap back in time (a clock set back) or of
        // more than kLongestGapSeconds (a break, or a clock set forward) adds nothing.
        if (summary.lastLineSecond) {
            const std::int64_t gap = *second - *summary.lastLineSecond;
            if (gap >= 0 && gap <= kLongestGapSeconds)
                summary.secondsSpent += gap;
        }
        // The clock may have been set back, so the earliest and latest times are sought rather
        // than taken from the first and last entries.
        summary.firstSeen = std::min(summary.firstSeen.value_or(*second), *second);
        summary.lastSeen = std::max(summary.lastSeen.value_or(*second), *second);
        // Moved on even when the gap was refused, so counting resumes from the new time. With
        // entries at 100, 160, 130 and 190 seconds and a limit of at least 60, the gaps add 60,
        // nothing and 60.
        summary.lastLineSecond = second;
    }
    if (!entry.quizResult)
        return;
    const auto earlier =
        std::find_if(summary.quizzes.begin(), summary.quizzes.end(),
                     [&](const QuizAttempt& quiz) { return quiz.step == entry.step; });
    // A retake overwrites the result in its place and returns before the tally, which counts first
    // attempts only.
    if (earlier != summary.quizzes.end()) {
        *earlier = attemptOf(entry);
        return;
    }
    summary.quizzes.push_back(attemptOf(entry));
    tallyFirstAttempt(entry);
}

// A first attempt without answers leaves no tally, and a later retake doesn't make up for it.
void ProgressReport::tallyFirstAttempt(const player::ResultEntry& entry) {
    if (entry.answers.empty())
        return;
    auto quiz = std::find_if(quizzes_.begin(), quizzes_.end(),
                             [&](const QuizQuestions& q) { return q.step == entry.step; });
    if (quiz == quizzes_.end()) {
        quizzes_.push_back({entry.step, {}});
        // push_back may move the elements, so the iterator is taken afresh.
        quiz = quizzes_.end() - 1;
    }
    // Grows but never shrinks. After attempts with 4 and then 5 answers, the fifth question counts
    // one learner and the others two.
    if (quiz->questions.size() < entry.answers.size())
        quiz->questions.resize(entry.answers.size());
    for (std::size_t i = 0; i < entry.answers.size(); ++i) {
        QuestionTally& question = quiz->questions[i];
        ++question.learners;
        if (entry.answers[i].right)
            ++question.rightFirstTime;
        else
            ++question.wrongAnswers[entry.answers[i].answer];
    }
}

std::string rightAnswersText(const QuizAttempt& quiz) {
    const std::string right = quiz.right.empty() ? "-" : quiz.right;
    return quiz.questions ? right + " of " + std::to_string(*quiz.questions) : right;
}

// Minutes are rounded down: 59 seconds is "under a minute", 3599 is "59 min" and 3900 is "1 h 05
// min".
std::string durationText(std::int64_t seconds) {
    const std::int64_t minutes = seconds / 60;
    if (minutes == 0)
        return "under a minute";
    if (minutes < 60)
        return std::to_string(minutes) + " min";
    char text[48];
    std::snprintf(text, sizeof text, "%lld h %02lld min", static_cast<long long>(minutes / 60),
                  static_cast<long long>(minutes % 60));
    return text;
}

}  // namespace report
