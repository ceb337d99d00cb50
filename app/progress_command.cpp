// `course progress [COURSE]`: the results log of a course printed as a table, one row per
// finished module, for a trainer to follow the learners.
#include <algorithm>
#include <iostream>
#include <memory>
#include <vector>

#include "app/play_command.h"
#include "player/plan_reader.h"
#include "player/progress_store.h"
#include "player/results_log.h"

namespace {

namespace fs = std::filesystem;

struct ProgressOptions {
    std::string course;
    std::string stateDir;
};

std::string topicsText(const std::array<int, 4>& topicDone) {
    std::string text;
    for (std::size_t i = 0; i < topicDone.size(); ++i) {
        if (topicDone[i] == 1)
            text += (text.empty() ? "" : ",") + std::to_string(i + 1);
    }
    return text.empty() ? "-" : text;
}

// The width a UTF-8 text takes on a terminal, one column a character.
std::size_t displayWidth(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void printTable(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], displayWidth(row[i]));
    }
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            line += row[i];
            if (i + 1 < row.size())
                line += std::string(widths[i] - displayWidth(row[i]) + 2, ' ');
        }
        std::cout << line << '\n';
    }
}

// A COURSE that names no file or folder is taken as a course id.
std::string courseIdOf(const std::string& course) {
    if (!course.empty() && !fs::exists(course) && course.find('/') == std::string::npos)
        return course;
    return player::readCoursePlan(findCoursePlan(course), course::moduleTable()).id;
}

void runProgressCommand(const ProgressOptions& options) {
    const player::ProgressStore store(options.stateDir.empty()
                                          ? player::ProgressStore::defaultRoot()
                                          : fs::path(options.stateDir),
                                      courseIdOf(options.course));
    const player::ResultsReading reading = player::readResults(store.resultsLog());
    for (const int line : reading.badLines) {
        std::cerr << "course: " << store.resultsLog().string() << ":" << line
                  << ": not a result entry (skipped)\n";
    }
    if (reading.entries.empty()) {
        std::cout << "No results yet (" << store.resultsLog().string() << ").\n";
        return;
    }
    std::vector<std::vector<std::string>> rows{
        {"time", "learner", "step", "module", "quiz", "score", "topics done"}};
    for (const player::ResultEntry& entry : reading.entries) {
        std::string quiz = entry.quizResult ? std::to_string(*entry.quizResult) : "-";
        if (entry.quit)
            quiz = "quit";
        rows.push_back({entry.time, entry.learner, entry.step, entry.module, quiz,
                        entry.score.value_or("-"), topicsText(entry.topicDone)});
    }
    printTable(rows);
}

}  // namespace

void addProgressCommand(CLI::App& app) {
    auto options = std::make_shared<ProgressOptions>();
    CLI::App* command = app.add_subcommand(
        "progress", "Print a course's results log: one row per module a learner finished");
    command->add_option("COURSE", options->course,
                        "Course folder, plan file or course id (default: the bundled demo)");
    addStateDirOption(*command, options->stateDir);
    command->callback([options] { runProgressCommand(*options); });
}
