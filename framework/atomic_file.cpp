// Atomic file replacement: temporary file, fsync, rename, fsync of the folder.
#include "framework/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "framework/course_error.h"
#include "framework/file_io.h"

namespace course {
namespace {

constexpr std::size_t kTemporarySuffixLength = 6;
// The longest file name the file systems take.
constexpr std::size_t kLongestFileName = 255;

// The temporary file of `file`: ".NAME." and the six characters mkstemp fills in, NAME
// cut short where the whole would pass the longest file name, so that every file whose
// own name fits can be replaced.
std::string temporaryPrefix(const std::filesystem::path& file) {
    constexpr std::size_t kRoom = kLongestFileName - kTemporarySuffixLength - 2;
    return "." + file.filename().string().substr(0, kRoom) + ".";
}

}  // namespace

void writeFileAtomically(const std::filesystem::path& file, std::string_view content) {
    // The rename would put a regular file in the place of a device or a pipe
    // (/dev/null, /dev/stdout): one of those is refused, not replaced.
    struct stat existing {};
    if (::stat(file.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        throw CourseError(file.string() + ": not a regular file, so it is not replaced");
    }
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::string pattern = (folder / (temporaryPrefix(file) + "XXXXXX")).string();
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0)
        failWithErrno(file, "cannot create a temporary file beside it");
    const std::filesystem::path temporary = pattern;

    // mkstemp creates the file for its owner only; a saved file gets the ordinary mode.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(descriptor, 0666 & ~mask);
    const bool written = writeAll(descriptor, content) && ::fsync(descriptor) == 0;
    const int savedErrno = errno;
    ::close(descriptor);
    if (!written) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        errno = savedErrno;
        failWithErrno(file, "cannot be written");
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const int renameErrno = errno;
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        errno = renameErrno;
        failWithErrno(file, "cannot be replaced");
    }
    const int folderDescriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (folderDescriptor >= 0) {
        ::fsync(folderDescriptor);
        ::close(folderDescriptor);
    }
}

void removeLeftoverTemporaries(const std::filesystem::path& file) {
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const std::string prefix = temporaryPrefix(file);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == prefix.size() + kTemporarySuffixLength && name.starts_with(prefix) &&
            entry.is_regular_file(error)) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

}  // namespace course
