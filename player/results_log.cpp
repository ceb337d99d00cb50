// Writing and reading results log lines.
#include "player/results_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "framework/course_error.h"
#include "framework/file_io.h"
#include "framework/json_document.h"
#include "framework/read_limits.h"

namespace player {
namespace {

using nlohmann::json;

bool endsWithoutLineEnd(int descriptor) {
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || info.st_size == 0 || !S_ISREG(info.st_mode))
        return false;
    char last = '\n';
    return ::pread(descriptor, &last, 1, info.st_size - 1) == 1 && last != '\n';
}

// A whole number within int, or the line is not a result entry: converting a fraction or
// a number past int (1e72) to int would be undefined.
int wholeNumber(const json& value) {
    constexpr int kLeast = std::numeric_limits<int>::min();
    constexpr int kMost = std::numeric_limits<int>::max();
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMost)
                          : value.is_number_integer() && value.get<std::int64_t>() >= kLeast &&
                                value.get<std::int64_t>() <= kMost;
    if (!fits)
        throw std::out_of_range("not a whole number within range");
    return value.get<int>();
}

}  // namespace

std::string resultLine(const ResultEntry& entry) {
    json line = {{"learner", entry.learner},
                 {"step", entry.step},
                 {"module", entry.module},
                 {"time", entry.time}};
    if (entry.quizResult)
        line["quizResult"] = *entry.quizResult;
    if (entry.score)
        line["score"] = *entry.score;
    line["topicDone"] = entry.topicDone;
    if (entry.quit)
        line["quit"] = true;
    if (entry.lesson)
        line["lesson"] = *entry.lesson;
    if (entry.questions)
        line["questions"] = *entry.questions;
    line["lessonsTaken"] = entry.lessonsTaken;
    if (entry.finished)
        line["finished"] = true;
    return line.dump();
}

void appendResult(const std::filesystem::path& log, const ResultEntry& entry) {
    // A link in the log's place is refused, never written through (to whatever it names),
    // and a FIFO there is refused at once instead of holding the run until a reader comes.
    const int descriptor = ::open(
        log.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    if (descriptor < 0 && errno == ELOOP)
        throw course::CourseError(log.string() + ": a symbolic link, which is not written through");
    if (descriptor < 0)
        course::failWithErrno(log, "cannot be opened for appending");
    struct stat before {};
    if (::fstat(descriptor, &before) != 0 || !S_ISREG(before.st_mode)) {
        ::close(descriptor);
        throw course::CourseError(log.string() + ": not a regular file, so nothing is appended");
    }
    const std::string text =
        (endsWithoutLineEnd(descriptor) ? "\n" : "") + resultLine(entry) + "\n";
    const bool written = course::writeAll(descriptor, text) && ::fsync(descriptor) == 0;
    const int savedErrno = errno;
    // A line cut short (a file size limit, a full disk) is taken back, so the log holds no
    // torn line of this run's making (should even that fail, the next append closes the
    // line and readers skip it).
    if (!written && ::ftruncate(descriptor, before.st_size) == 0)
        ::fsync(descriptor);
    ::close(descriptor);
    errno = savedErrno;
    if (!written)
        course::failWithErrno(log, "cannot be written");
}

ResultsReading readResults(const std::filesystem::path& log) {
    ResultsReading reading;
    std::error_code lookup;
    if (!std::filesystem::exists(log, lookup))
        return reading;
    std::istringstream in(course::readWholeFile(log, course::kResultsLogLimit));
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        if (text.empty())
            continue;
        try {
            const json line = course::parseJsonDocument(text, log.string());
            ResultEntry entry;
            entry.learner = line.at("learner").get<std::string>();
            entry.step = line.at("step").get<std::string>();
            entry.module = line.at("module").get<std::string>();
            entry.time = line.at("time").get<std::string>();
            if (line.contains("quizResult"))
                entry.quizResult = wholeNumber(line["quizResult"]);
            if (line.contains("score"))
                entry.score = line["score"].get<std::string>();
            const json& topicDone = line.at("topicDone");
            if (!topicDone.is_array() || topicDone.size() != entry.topicDone.size())
                throw std::out_of_range("topicDone: expected 4 entries");
            for (std::size_t i = 0; i < entry.topicDone.size(); ++i)
                entry.topicDone[i] = wholeNumber(topicDone[i]);
            entry.quit = line.value("quit", false);
            if (line.contains("lesson"))
                entry.lesson = wholeNumber(line["lesson"]);
            if (line.contains("questions"))
                entry.questions = wholeNumber(line["questions"]);
            if (line.contains("lessonsTaken")) {
                for (const json& lesson : line["lessonsTaken"].get<std::vector<json>>())
                    entry.lessonsTaken.push_back(wholeNumber(lesson));
            }
            entry.finished = line.value("finished", false);
            reading.entries.push_back(std::move(entry));
        } catch (const std::exception&) {
            reading.badLines.push_back(number);
        }
    }
    return reading;
}

}  // namespace player
