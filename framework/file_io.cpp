// Whole-file reads through read(2) after fstat(2), whole-text writes through write(2).
#include "framework/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "framework/course_error.h"

namespace course {
namespace {

// Reads whole files under a size limit and writes whole texts, straight on POSIX descriptors.
// readWholeFile gets its descriptor from openRegularFile, which has checked the file's kind and
// size, and then reads to the end while watching the limit again. Failed reads throw a
// CourseError, whereas writeAll only returns false and leaves errno for the caller, who must use
// or save it before another call changes it.
std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a plain file";
}

std::string tooLarge(ReadLimit limit) {
    return "more than " + std::string(limit.what) + " can hold (" + std::to_string(limit.bytes) +
           " bytes at most)";
}

// Owns one descriptor and closes it when the scope ends, so each throw after the open still
// releases it. Copying is deleted because two owners would close the same number twice.
class Descriptor {
  public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor_; }
    // Leaves -1 behind, so the destructor closes nothing and the caller becomes the owner.
    int release() { return std::exchange(descriptor_, -1); }

  private:
    int descriptor_;
};

}  // namespace

int openRegularFile(const std::filesystem::path& file, ReadLimit limit, const std::string& name) {
    const std::string called = name.empty() ? file.string() : name;
    // Always throws, and the checks below rely on that: none of them returns after a failure.
    const auto fail = [&](const std::string& what) { throw CourseError(called + ": " + what); };
    Descriptor descriptor(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (descriptor.get() < 0) {
        fail(errno == ENOENT ? std::string("no such file")
                             : "cannot be read (" + std::string(std::strerror(errno)) + ")");
    }
    // The kind and size are taken from the open descriptor, not the path, so they describe the
    // very file that will be read even if the path is replaced meanwhile.
    struct stat info {};
    if (::fstat(descriptor.get(), &info) != 0)
        fail("cannot be read (" + std::string(std::strerror(errno)) + ")");
    if (!S_ISREG(info.st_mode))
        fail("not a regular file (" + kindOf(info.st_mode) + ")");
    // A file of exactly the limit is accepted.
    if (static_cast<std::uintmax_t>(info.st_size) > limit.bytes)
        fail(std::to_string(info.st_size) + " bytes, " + tooLarge(limit));
    // O_NONBLOCK was needed only for the open; the other flags are kept.
    const int flags = ::fcntl(descriptor.get(), F_GETFL);
    if (flags < 0 || ::fcntl(descriptor.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        fail("cannot be read (" + std::string(std::strerror(errno)) + ")");
    return descriptor.release();
}

std::string readWholeFile(const std::filesystem::path& file, ReadLimit limit,
                          const std::string& name) {
    const Descriptor descriptor(openRegularFile(file, limit, name));
    struct stat info {};
    ::fstat(descriptor.get(), &info);
    // One byte past the limit is room to see that the file grew beyond it meanwhile.
    std::string content(std::min(static_cast<std::size_t>(info.st_size), limit.bytes) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        // A full buffer either proves the file too large or has to grow. With a limit of 100 and a
        // 10-byte file the buffer starts at 11 and, if the file keeps growing, goes to 22, 44, 88
        // and 101; filling 101 is refused.
        if (filled == content.size()) {
            if (content.size() > limit.bytes)
                throw CourseError((name.empty() ? file.string() : name) + ": " + tooLarge(limit));
            content.resize(std::min(content.size() * 2, limit.bytes + 1));
        }
        const ssize_t got =
            ::read(descriptor.get(), content.data() + filled, content.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            throw CourseError((name.empty() ? file.string() : name) + ": cannot be read (" +
                              std::strerror(errno) + ")");
        }
        // Zero bytes means the end of the file. The buffer always has room at the read, so a zero
        // cannot come from asking for nothing.
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    // Cuts off the unused zero bytes at the end of the buffer.
    content.resize(filled);
    return content;
}

// Each pass drops what was taken: if 400 of 1000 bytes go out, the next write offers the other
// 600. Empty content succeeds without any write.
bool writeAll(int descriptor, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(descriptor, content.data(), content.size());
        if (written < 0 && errno == EINTR)
            continue;
        // A write that takes nothing would never finish the content: it fails, too.
        if (written <= 0)
            return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void failWithErrno(const std::filesystem::path& file, const std::string& what) {
    throw CourseError(file.string() + ": " + what + ": " + std::strerror(errno));
}

}  // namespace course
