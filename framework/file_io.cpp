// Whole-file reads through a stream, whole-text writes through write(2).
#include "framework/file_io.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "framework/course_error.h"

namespace course {

std::string readWholeFile(const std::filesystem::path& file, const std::string& name) {
    const auto fail = [&] {
        throw CourseError((name.empty() ? file.string() : name) + ": cannot be read");
    };
    std::ifstream in(file, std::ios::binary);
    if (!in)
        fail();
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad())
        fail();
    return content.str();
}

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
