// Writing and reading results log lines.
#include "player/results_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "framework/course_error.h"

namespace player {
namespace {

using nlohmann::json;

[[noreturn]] void failLog(const std::filesystem::path& log, const char* what) {
    throw course::CourseError(log.string() + ": " + what + ": " + std::strerror(errno));
}

bool writeAll(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(descriptor, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool endsWithoutLineEnd(int descriptor) {
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || info.st_size == 0 || !S_ISREG(info.st_mode))
        return false;
    char last = '\n';
    return ::pread(descriptor, &last, 1, info.st_size - 1) == 1 && last != '\n';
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
    return line.dump();
}

void appendResult(const std::filesystem::path& log, const ResultEntry& entry) {
    const int descriptor = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0)
        failLog(log, "cannot be opened for appending");
    const std::string text =
        (endsWithoutLineEnd(descriptor) ? "\n" : "") + resultLine(entry) + "\n";
    const bool written = writeAll(descriptor, text) && ::fsync(descriptor) == 0;
    const int savedErrno = errno;
    ::close(descriptor);
    errno = savedErrno;
    if (!written)
        failLog(log, "cannot be written");
}

ResultsReading readResults(const std::filesystem::path& log) {
    ResultsReading reading;
    std::ifstream in(log, std::ios::binary);
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        if (text.empty())
            continue;
        try {
            const json line = json::parse(text);
            ResultEntry entry;
            entry.learner = line.at("learner").get<std::string>();
            entry.step = line.at("step").get<std::string>();
            entry.module = line.at("module").get<std::string>();
            entry.time = line.at("time").get<std::string>();
            if (line.contains("quizResult"))
                entry.quizResult = line["quizResult"].get<int>();
            if (line.contains("score"))
                entry.score = line["score"].get<std::string>();
            entry.topicDone = line.at("topicDone").get<std::array<int, 4>>();
            entry.quit = line.value("quit", false);
            reading.entries.push_back(std::move(entry));
        } catch (const json::exception&) {
            reading.badLines.push_back(number);
        }
    }
    return reading;
}

}  // namespace player
