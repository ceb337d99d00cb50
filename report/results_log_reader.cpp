// Every file of the log is opened before the first is read: a run that rotates the log
// meanwhile renames a file already open, so each line is read once, none lost.
#include "report/results_log_reader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <utility>

#include "framework/course_error.h"
#include "framework/file_io.h"
#include "report/report_time.h"
#include "report/result_line.h"

namespace report {
namespace fs = std::filesystem;
namespace {

constexpr course::ReadLimit kAnyLength{std::numeric_limits<std::size_t>::max(), "a results log"};

class OpenFile {
  public:
    OpenFile(fs::path path, int descriptor) : path_(std::move(path)), descriptor_(descriptor) {}
    OpenFile(OpenFile&& other) noexcept
        : path_(std::move(other.path_)), descriptor_(std::exchange(other.descriptor_, -1)) {}
    OpenFile& operator=(OpenFile&&) = delete;
    ~OpenFile() {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    const fs::path& path() const { return path_; }
    int descriptor() const { return descriptor_; }

  private:
    fs::path path_;
    int descriptor_;
};

bool sameFile(int descriptor, const struct stat& other) {
    struct stat info {};
    return ::fstat(descriptor, &info) == 0 && info.st_dev == other.st_dev &&
           info.st_ino == other.st_ino;
}

// The log's files in the order written: the rotated ones by number, the current one last.
std::vector<OpenFile> openLogFiles(const fs::path& log) {
    std::vector<OpenFile> files;
    struct stat current {};
    std::error_code error;
    const bool hasCurrent = fs::exists(fs::symlink_status(log, error));
    std::optional<OpenFile> last;
    if (hasCurrent) {
        last.emplace(log, course::openRegularFile(log, kAnyLength));
        ::fstat(last->descriptor(), &current);
    }
    std::vector<std::pair<unsigned, fs::path>> rotated;
    for (const fs::directory_entry& file : fs::directory_iterator(log.parent_path(), error)) {
        if (const std::optional<unsigned> number = player::rotationNumber(log, file.path()))
            rotated.emplace_back(*number, file.path());
    }
    std::sort(rotated.begin(), rotated.end());
    for (const auto& [number, path] : rotated) {
        OpenFile file(path, course::openRegularFile(path, kAnyLength));
        // The current file, renamed by a rotation after it was opened above.
        if (hasCurrent && sameFile(file.descriptor(), current))
            continue;
        files.push_back(std::move(file));
    }
    if (last)
        files.push_back(std::move(*last));
    return files;
}

// Lines of one file through a buffer of fixed size; a line longer than the parser takes is
// passed over to its end without being kept.
class LineReader {
  public:
    explicit LineReader(const OpenFile& file) : file_(file) {
        buffer_.resize(kBufferBytes + ResultLineParser::padding());
    }

    // The next line without its line end (valid until the next call), or nothing at the
    // end of the file. `tooLong` says the line was longer than kLongestResultLine.
    std::optional<std::string_view> next(bool& tooLong) {
        tooLong = false;
        for (;;) {
            const char* start = buffer_.data() + begin_;
            if (const void* end = std::memchr(start, '\n', filled_ - begin_)) {
                const std::size_t length = static_cast<const char*>(end) - start;
                begin_ += length + 1;
                if (skipping_) {
                    skipping_ = false;
                    tooLong = true;
                    return std::string_view();
                }
                return std::string_view(start, length);
            }
            if (filled_ - begin_ > kLongestResultLine) {
                skipping_ = true;
                begin_ = filled_;
            }
            if (!fill()) {
                if (begin_ == filled_ && !skipping_)
                    return std::nullopt;
                // The last line has no line end: a run was cut short while writing it.
                const std::string_view line(buffer_.data() + begin_, filled_ - begin_);
                tooLong = std::exchange(skipping_, false);
                begin_ = filled_;
                return tooLong ? std::string_view() : line;
            }
        }
    }

  private:
    static constexpr std::size_t kBufferBytes = 1024 * 1024;

    bool fill() {
        std::memmove(buffer_.data(), buffer_.data() + begin_, filled_ - begin_);
        filled_ -= begin_;
        begin_ = 0;
        for (;;) {
            const ssize_t got =
                ::read(file_.descriptor(), buffer_.data() + filled_, kBufferBytes - filled_);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                throw course::CourseError(file_.path().string() + ": cannot be read (" +
                                          std::strerror(errno) + ")");
            }
            filled_ += static_cast<std::size_t>(got);
            return got > 0;
        }
    }

    const OpenFile& file_;
    std::string buffer_;
    std::size_t begin_ = 0;
    std::size_t filled_ = 0;
    bool skipping_ = false;
};

}  // namespace

SourceReading readResultsLog(const fs::path& log, const ResultSink& sink) {
    SourceReading reading;
    ResultLineParser parser;
    for (const OpenFile& file : openLogFiles(log)) {
        reading.origins.push_back(file.path().string());
        LineReader lines(file);
        bool tooLong = false;
        for (std::uint64_t number = 1;; ++number) {
            const std::optional<std::string_view> line = lines.next(tooLong);
            if (!line)
                break;
            const auto where = [&] { return file.path().string() + ":" + std::to_string(number); };
            if (tooLong) {
                noteSkipped(reading, where(),
                            "longer than " + std::to_string(kLongestResultLine) + " bytes");
                continue;
            }
            if (line->empty())
                continue;
            std::variant<player::ResultEntry, std::string> parsed = parser.parse(*line);
            if (auto* why = std::get_if<std::string>(&parsed)) {
                noteSkipped(reading, where(), std::move(*why));
                continue;
            }
            const auto& entry = std::get<player::ResultEntry>(parsed);
            if (!secondsOfIsoTime(entry.time)) {
                noteSkipped(reading, where(), "time: expected an ISO 8601 time");
                continue;
            }
            ++reading.records;
            sink(entry);
        }
    }
    return reading;
}

ResultsReading readResults(const fs::path& log) {
    ResultsReading results;
    results.reading = readResultsLog(
        log, [&](const player::ResultEntry& entry) { results.entries.push_back(entry); });
    return results;
}

}  // namespace report
