// flock(2) on a descriptor of the lock file. The file itself is never removed: a run that
// removed it could let a third run lock a new file while a second still holds the old one.
#include "framework/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "framework/file_io.h"

namespace course {
namespace {

int openLockFile(const std::filesystem::path& file, const std::string& name) {
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0)
        failWithErrno(name.empty() ? file : std::filesystem::path(name), "cannot be locked");
    return descriptor;
}

}  // namespace

std::optional<FileLock> FileLock::tryToTake(const std::filesystem::path& file,
                                            const std::string& name) {
    FileLock lock(openLockFile(file, name));
    int result = 0;
    while ((result = ::flock(lock.descriptor_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (result == 0)
        return lock;
    if (errno == EWOULDBLOCK)
        return std::nullopt;
    failWithErrno(name.empty() ? file : std::filesystem::path(name), "cannot be locked");
}

FileLock FileLock::take(const std::filesystem::path& file) {
    FileLock lock(openLockFile(file, {}));
    int result = 0;
    while ((result = ::flock(lock.descriptor_, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (result != 0)
        failWithErrno(file, "cannot be locked");
    return lock;
}

FileLock::FileLock(FileLock&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    std::swap(descriptor_, other.descriptor_);
    return *this;
}

FileLock::~FileLock() {
    // Closing the last descriptor of the open file lets the lock go.
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

}  // namespace course
