// Summaries and histories of the results log.
#include "player/progress_report.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>

namespace player {
namespace {

// Seconds since the epoch of an ISO 8601 UTC time as the log writes it, or nothing.
std::optional<long> secondsOf(const std::string& time) {
    std::tm parts{};
    // The time is UTC, so timegm turns it into seconds; mktime would read it as local time and
    // shift it by the zone.
    if (::strptime(time.c_str(), "%Y-%m-%dT%H:%M:%SZ", &parts) == nullptr)
        return std::nullopt;
    return static_cast<long>(::timegm(&parts));
}

// Changes A to Z alone, so the bytes of other UTF-8 characters stay whole.
std::string lowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

int LearnerSummary::quizzesPassed() const {
    return static_cast<int>(std::count_if(quizzes.begin(), quizzes.end(),
                                          [](const QuizAttempt& q) { return q.passed; }));
}

// Goes through the entries once and relies on their being in the log's order: the first line of a
// learner sets firstSeen, and later ones overwrite lastSeen and lessonsTaken. Learners are told
// apart by the exact name logged, case included.
std::vector<LearnerSummary> summarise(const std::vector<ResultEntry>& entries) {
    std::vector<LearnerSummary> summaries;
    std::map<std::string, std::size_t> indexOf;
    std::map<std::string, long> lastSecond;
    for (const ResultEntry& entry : entries) {
        // The size before the push is the index the new summary will get. Indexes stay good when
        // the vector grows, where pointers would not.
        auto [found, added] = indexOf.try_emplace(entry.learner, summaries.size());
        if (added) {
            summaries.push_back({});
            summaries.back().learner = entry.learner;
            summaries.back().firstSeen = entry.time;
        }
        LearnerSummary& summary = summaries[found->second];
        summary.lastSeen = entry.time;
        summary.lessonsTaken = static_cast<int>(entry.lessonsTaken.size());
        // Once set it stays set, even if the learner takes the course again.
        summary.finished = summary.finished || entry.finished;
        if (const std::optional<long> second = secondsOf(entry.time)) {
            const auto last = lastSecond.find(entry.learner);
            // Lines at 10:00, 10:10 and 11:00 add 600 seconds; the 50 minutes after 10:10 are past
            // the limit and add nothing. A time earlier than the last one adds nothing either.
            if (last != lastSecond.end() && *second >= last->second &&
                *second - last->second <= kLongestGapSeconds)
                summary.secondsSpent += *second - last->second;
            // Moved on even after a break, so that the next gap is measured from this line. A line
            // whose time cannot be read leaves it alone.
            lastSecond[entry.learner] = *second;
        }
        if (!entry.quizResult)
            continue;
        QuizAttempt attempt{entry.step, *entry.quizResult == 2, entry.score.value_or(""),
                            entry.questions};
        const auto earlier =
            std::find_if(summary.quizzes.begin(), summary.quizzes.end(),
                         [&](const QuizAttempt& quiz) { return quiz.step == entry.step; });
        // A repeated quiz overwrites its earlier attempt in place, which keeps the order first
        // taken; a later failure therefore replaces a pass.
        if (earlier == summary.quizzes.end())
            summary.quizzes.push_back(std::move(attempt));
        else
            *earlier = std::move(attempt);
    }
    return summaries;
}

std::string rightAnswersText(const QuizAttempt& quiz) {
    // With no right answers given, the text reads "- of 8", or just "-".
    const std::string right = quiz.right.empty() ? "-" : quiz.right;
    return quiz.questions ? right + " of " + std::to_string(*quiz.questions) : right;
}

std::string durationText(long seconds) {
    // Seconds are cut off, not rounded: 59 is "under a minute", and 3900 is 65 minutes, shown as
    // "1 h 05 min".
    const long minutes = seconds / 60;
    if (minutes == 0)
        return "under a minute";
    if (minutes < 60)
        return std::to_string(minutes) + " min";
    char text[32];
    std::snprintf(text, sizeof text, "%ld h %02ld min", minutes / 60, minutes % 60);
    return text;
}

std::string eventText(const ResultEntry& entry) {
    const std::string page = entry.step + " (" + entry.module + ")";
    // Quitting is looked at first, so such a line tells nothing of a quiz result or of finishing.
    if (entry.quit) {
        return "left " +
               (entry.lesson ? "lesson " + std::to_string(*entry.lesson) + " " : std::string()) +
               "at page " + page;
    }
    std::string text;
    if (entry.quizResult) {
        const QuizAttempt quiz{entry.step, *entry.quizResult == 2, entry.score.value_or(""),
                               entry.questions};
        text = (quiz.passed ? "passed quiz " : "did not pass quiz ") + entry.step + ", " +
               rightAnswersText(quiz) + " right";
    } else {
        text = "went through " + page;
    }
    if (entry.finished)
        text += "; finished the course";
    return text;
}

std::vector<ResultEntry> entriesOf(const std::vector<ResultEntry>& entries,
                                   const std::string& learner) {
    std::vector<ResultEntry> found;
    for (const ResultEntry& entry : entries) {
        // Both sides are lowered, so one name can gather entries that summarise keeps apart by
        // case.
        if (lowerAscii(entry.learner) == lowerAscii(learner))
            found.push_back(entry);
    }
    return found;
}

}  // namespace player
