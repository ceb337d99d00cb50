// The results log: one JSON line per finished module, appended and flushed to disk, so a
// trainer can follow the learners' progress (`course progress`).
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace player {

struct ResultEntry {
    std::string learner;  // UTF-8
    std::string step;
    std::string module;
    std::string time;                  // ISO 8601
    std::optional<int> quizResult;     // where a quiz gave one
    std::optional<std::string> score;  // UTF-8
    std::array<int, 4> topicDone{};
    bool quit = false;              // the learner left the lesson with Q
    std::optional<int> lesson;      // the lesson (the menu's topic 1..4) the learner was in
    std::optional<int> questions;   // with a quiz result: the questions the quiz asked
    std::vector<int> lessonsTaken;  // the lessons taken so far
    bool finished = false;          // the course was finished here (player/completion.h)
    bool operator==(const ResultEntry&) const = default;
};

std::string resultLine(const ResultEntry& entry);

// Appends the entry as one line and flushes it to disk. A last line that a killed run
// left without its line end is closed first, so the new entry stands on a line of its own.
void appendResult(const std::filesystem::path& log, const ResultEntry& entry);

struct ResultsReading {
    std::vector<ResultEntry> entries;
    std::vector<int> badLines;  // line numbers that are not a result entry (a torn line)
};

// The log's entries; a missing log has none.
ResultsReading readResults(const std::filesystem::path& log);

}  // namespace player
