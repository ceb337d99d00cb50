// The results log: one JSON line per finished module, appended and flushed to disk, so a
// trainer can follow the learners' progress (`course progress`). The log rotates by size:
// `results.jsonl` is the one being written; when it has grown past kRotateLogAt it is
// renamed `results.N.jsonl`, N one more than the highest already there, so the numbered
// files in order and then `results.jsonl` hold every line in the order written.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/hand_off.h"
#include "framework/module.h"

namespace player {

// The format of a line, written as "version"; a line without it is of version 1.
inline constexpr int kResultLineVersion = 1;

struct ResultEntry {
    std::string learner;  // UTF-8
    std::string step;
    std::string module;
    std::string time;                  // ISO 8601
    std::optional<int> quizResult;     // where a quiz gave one
    std::optional<std::string> score;  // UTF-8
    std::array<int, course::kTopicCount> topicDone{};
    bool quit = false;              // the learner left the lesson with Q
    std::optional<int> lesson;      // the lesson (the menu's topic 1..4) the learner was in
    std::optional<int> questions;   // with a quiz result: the questions the quiz asked
    std::vector<int> lessonsTaken;  // the lessons taken so far
    bool finished = false;          // the course was finished here (player/completion.h)
    // With a quiz result: the letter given to each question (UTF-8) and whether it was
    // right, in the order asked; empty in lines of runs that kept no answers.
    std::vector<course::AnsweredQuestion> answers;
    bool operator==(const ResultEntry&) const = default;
};

std::string resultLine(const ResultEntry& entry);

// The log is renamed to the next numbered file before an append finds it this large.
inline constexpr std::uintmax_t kRotateLogAt = 16 * 1024 * 1024;

// Appends the entry as one line and flushes it to disk, rotating the log first when it
// has reached kRotateLogAt. A last line that a killed run left without its line end is
// closed first, so the new entry stands on a line of its own.
void appendResult(const std::filesystem::path& log, const ResultEntry& entry);

// `results.N.jsonl` beside `results.jsonl`.
std::filesystem::path rotatedLog(const std::filesystem::path& log, unsigned number);
// N when `file` is a rotated file of `log` (`results.N.jsonl`, N from 1, no leading 0).
std::optional<unsigned> rotationNumber(const std::filesystem::path& log,
                                       const std::filesystem::path& file);

}  // namespace player
