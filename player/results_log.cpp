// Writing results log lines, and rotating the log by size.
#include "player/results_log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <nlohmann/json.hpp>

#include "framework/course_error.h"
#include "framework/file_io.h"

namespace player {
namespace fs = std::filesystem;
namespace {

using nlohmann::json;

bool endsWithoutLineEnd(int descriptor) {
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || info.st_size == 0 || !S_ISREG(info.st_mode))
        return false;
    char last = '\n';
    return ::pread(descriptor, &last, 1, info.st_size - 1) == 1 && last != '\n';
}

// A link in the log's place is refused, never written through (to whatever it names),
// and a FIFO there is refused at once instead of holding the run until a reader comes.
int openForAppending(const fs::path& log, struct stat& info) {
    const int descriptor = ::open(
        log.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    if (descriptor < 0 && errno == ELOOP)
        throw course::CourseError(log.string() + ": a symbolic link, which is not written through");
    if (descriptor < 0)
        course::failWithErrno(log, "cannot be opened for appending");
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        throw course::CourseError(log.string() + ": not a regular file, so nothing is appended");
    }
    return descriptor;
}

unsigned nextRotationNumber(const fs::path& log) {
    unsigned highest = 0;
    std::error_code error;
    for (const fs::directory_entry& file : fs::directory_iterator(log.parent_path(), error)) {
        if (const std::optional<unsigned> number = rotationNumber(log, file.path()))
            highest = std::max(highest, *number);
    }
    return highest + 1;
}

// Renames the full log open as `descriptor` to the next numbered file. Runs for other
// learners append to the same log, so the rename happens under a lock on the file and
// only while the log's name still means this file: a run that waited for the lock while
// another rotated finds the name taken by a new file and leaves it.
void rotate(const fs::path& log, int descriptor, const struct stat& opened) {
    int locked;
    while ((locked = ::flock(descriptor, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (locked != 0)
        course::failWithErrno(log, "cannot be locked to be rotated");
    struct stat named {};
    if (::lstat(log.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino) {
        const fs::path rotated = rotatedLog(log, nextRotationNumber(log));
        if (::rename(log.c_str(), rotated.c_str()) != 0)
            course::failWithErrno(log, "cannot be renamed to " + rotated.filename().string());
    }
    ::flock(descriptor, LOCK_UN);
}

}  // namespace

std::string resultLine(const ResultEntry& entry) {
    json line = {{"version", kResultLineVersion},
                 {"learner", entry.learner},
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
    if (!entry.answers.empty()) {
        json answers = json::array();
        json right = json::array();
        for (const course::AnsweredQuestion& question : entry.answers) {
            answers.push_back(question.answer);
            right.push_back(question.right);
        }
        line["answers"] = answers;
        line["right"] = right;
    }
    return line.dump();
}

void appendResult(const fs::path& log, const ResultEntry& entry) {
    struct stat before {};
    int descriptor = openForAppending(log, before);
    if (static_cast<std::uintmax_t>(before.st_size) >= kRotateLogAt) {
        try {
            rotate(log, descriptor, before);
        } catch (...) {
            ::close(descriptor);
            throw;
        }
        ::close(descriptor);
        descriptor = openForAppending(log, before);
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

fs::path rotatedLog(const fs::path& log, unsigned number) {
    return log.parent_path() /
           (log.stem().string() + "." + std::to_string(number) + log.extension().string());
}

std::optional<unsigned> rotationNumber(const fs::path& log, const fs::path& file) {
    const std::string name = file.filename().string();
    const std::string stem = log.stem().string() + ".";
    const std::string extension = log.extension().string();
    if (name.size() <= stem.size() + extension.size() || !name.starts_with(stem) ||
        !name.ends_with(extension))
        return std::nullopt;
    const std::string_view digits(name.data() + stem.size(),
                                  name.size() - stem.size() - extension.size());
    unsigned number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.front() == '0')
        return std::nullopt;
    return number;
}

}  // namespace player
