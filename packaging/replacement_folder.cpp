// The temporary folder is "." + the target's name + ".new-<process id>-<n>", so that a run
// can tell its own from one a killed run left (whose process is gone).
#include "packaging/replacement_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>
#include <string_view>

#include "framework/course_error.h"

namespace packaging {
namespace {

namespace fs = std::filesystem;

constexpr int kMostAttempts = 100;

std::string temporaryPrefix(const fs::path& target) {
    return "." + target.filename().string() + ".new-";
}

// Whether the temporary folder's name says it was a process that no longer runs. A number
// no process can have is in a name no run gave.
bool leftByEndedRun(const std::string& name, const std::string& prefix) {
    if (!name.starts_with(prefix))
        return false;
    const std::string_view rest = std::string_view(name).substr(prefix.size());
    pid_t pid = 0;
    const char* const last = rest.data() + rest.size();
    const auto [end, error] = std::from_chars(rest.data(), last, pid);
    if (error != std::errc() || end == last || *end != '-' || pid <= 0)
        return false;
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

void removeLeftovers(const fs::path& target) {
    const std::string prefix = temporaryPrefix(target);
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(target.parent_path(), error)) {
        if (leftByEndedRun(entry.path().filename().string(), prefix))
            fs::remove_all(entry.path(), error);
    }
}

}  // namespace

ReplacementFolder::ReplacementFolder(const fs::path& target)
    : target_(fs::absolute(target).lexically_normal()) {
    if (!target_.has_filename())
        target_ = target_.parent_path();
    std::error_code error;
    fs::create_directories(target_.parent_path(), error);
    if (error)
        throw course::CourseError(target_.parent_path().string() +
                                  ": cannot be made: " + error.message());
    removeLeftovers(target_);
    const std::string prefix = temporaryPrefix(target_) + std::to_string(::getpid()) + "-";
    for (int n = 0; n < kMostAttempts; ++n) {
        const fs::path candidate = target_.parent_path() / (prefix + std::to_string(n));
        if (fs::create_directory(candidate, error)) {
            path_ = candidate;
            return;
        }
        if (error)
            break;
    }
    throw course::CourseError(target_.string() + ": cannot make a folder beside it to write in" +
                              (error ? ": " + error.message() : std::string()));
}

ReplacementFolder::~ReplacementFolder() {
    std::error_code ignored;
    if (!committed_)
        fs::remove_all(path_, ignored);
}

void ReplacementFolder::commit() {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(target_, error))) {
        fs::rename(path_, target_, error);
        if (error)
            throw course::CourseError(target_.string() + ": cannot be written: " + error.message());
        committed_ = true;
        return;
    }
    // The new folder takes the old one's name in one step, and the old one is left under
    // the temporary name to be removed. A file system that cannot exchange two names
    // (EINVAL) gets the same in two steps, with a moment between them without the target.
    if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) != 0) {
        if (errno != EINVAL && errno != ENOSYS)
            throw course::CourseError(target_.string() + ": cannot be replaced: " +
                                      std::generic_category().message(errno));
        const fs::path old = path_.string() + "-old";
        fs::rename(target_, old, error);
        if (!error)
            fs::rename(path_, target_, error);
        if (error) {
            std::error_code ignored;
            if (!fs::exists(target_, ignored))
                fs::rename(old, target_, ignored);
            throw course::CourseError(target_.string() +
                                      ": cannot be replaced: " + error.message());
        }
        path_ = old;
    }
    committed_ = true;
    fs::remove_all(path_, error);
}

}  // namespace packaging
