// A check before writing, not a lock: it keeps a command from replacing its own data by
// mistake (an output named after an input), not from another program's writes.
#include "tools/output_guard.h"

#include <sys/stat.h>

#include <algorithm>

#include "framework/course_error.h"
#include "tools/course_files.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

// Links in a row that are followed before the path counts as a loop, as the kernel does.
constexpr int kMostLinks = 40;

// Whether `inner` is `outer` or lies below it; both resolved.
bool within(const fs::path& inner, const fs::path& outer) {
    const auto [stop, unused] =
        std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return stop == outer.end();
}

// The number of names of the file `path` names (1 for a file with no other hard link), 0
// for none there.
nlink_t linkCount(const fs::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return 0;
    return status.st_nlink;
}

bool sameFile(const fs::path& one, const fs::path& other) {
    std::error_code error;
    return fs::equivalent(one, other, error);
}

// Whether a file in `folder` (or below) is `file` under another name: a hard link.
bool holdsHardLinkOf(const fs::path& folder, const fs::path& file) {
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->is_regular_file(error) && sameFile(entry->path(), file))
            return true;
    }
    return false;
}

[[noreturn]] void refuse(const fs::path& output, const std::string& why) {
    throw course::CourseError(output.string() + ": " + why);
}

}  // namespace

fs::path resolvedPath(const fs::path& path) {
    fs::path at = fs::absolute(path);
    std::error_code error;
    for (int links = 0; fs::is_symlink(fs::symlink_status(at, error)); ++links) {
        if (links == kMostLinks)
            break;
        const fs::path target = fs::read_symlink(at, error);
        if (error)
            break;
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    fs::path resolved = fs::weakly_canonical(at, error);
    if (error)
        resolved = at.lexically_normal();
    // "folder/" names the folder.
    if (!resolved.has_filename() && resolved.has_relative_path())
        resolved = resolved.parent_path();
    return resolved;
}

void OutputGuard::protectFile(const fs::path& file, std::string what) {
    kept_.push_back({file, resolvedPath(file), std::move(what), false});
}

void OutputGuard::protectFolder(const fs::path& folder, std::string what) {
    kept_.push_back({folder, resolvedPath(folder), std::move(what), true});
}

void OutputGuard::protectCourse(const player::CoursePlan& plan) {
    for (const fs::path& file : courseFiles(plan))
        protectFile(file, "a file of course \"" + plan.id + "\"");
}

void OutputGuard::protectSaves(const player::ProgressStore& store) {
    // The log by name first, for the plainer refusal.
    protectFile(store.resultsLog(), "the results log");
    protectFolder(
        store.folder(),
        "the course's save folder (the learners' saves, their locks and the results log)");
}

void OutputGuard::checkFile(const fs::path& output) const {
    check(output, "file");
}

void OutputGuard::checkFolder(const fs::path& output) const {
    check(output, "folder");
    const fs::path resolved = resolvedPath(output);
    for (const Kept& kept : kept_) {
        if (within(kept.resolved, resolved))
            refuse(output, "holds " + kept.what + " (" + kept.given.string() +
                               "), and the package replaces the folder whole: name a folder "
                               "outside it");
    }
}

void OutputGuard::check(const fs::path& output, const std::string& kind) const {
    const fs::path resolved = resolvedPath(output);
    const bool hardLinked = linkCount(output) > 1;
    for (const Kept& kept : kept_) {
        if (resolved == kept.resolved || (!kept.folder && sameFile(output, kept.given)))
            refuse(output, "is " + kept.what + " (" + kept.given.string() +
                               "); an output may not replace it: name another " + kind);
        if (kept.folder && (within(resolved, kept.resolved) ||
                            (hardLinked && holdsHardLinkOf(kept.resolved, output))))
            refuse(output, "lies in " + kept.what + " (" + kept.given.string() +
                               "), which no output may write into: name a " + kind + " outside it");
    }
}

}  // namespace tools
