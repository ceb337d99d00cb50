// What a command reads and keeps, which none of its outputs may replace: the results log,
// the saves and their locks, the files of the course it reads, its own input files. A
// file is known by what it is, not by its name: a symbolic link to it, a path through
// ".." or another hard link of it is the same file. docs/reliability.md.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "player/course_plan.h"
#include "player/progress_store.h"

namespace tools {

class OutputGuard {
  public:
    // `what` names it in a refusal: "the results log of course \"demo\"". A file that is not
    // there yet is kept by its place.
    void protectFile(const std::filesystem::path& file, std::string what);
    // Everything in the folder, files that are not there yet included.
    void protectFolder(const std::filesystem::path& folder, std::string what);
    // Every file the course uses (courseFiles, tools/course_files.h).
    void protectCourse(const player::CoursePlan& plan);
    // The store's folder: the learners' saves, their locks, the results log and the rest.
    void protectSaves(const player::ProgressStore& store);

    // Throws a course::CourseError naming `output` and what it would replace when writing
    // the file `output` would replace a protected file or write into a protected folder.
    void checkFile(const std::filesystem::path& output) const;
    // The same for a folder written whole in the place of `output`, which must not hold
    // anything protected either.
    void checkFolder(const std::filesystem::path& output) const;

  private:
    // `kind`: "file" or "folder", what the refusal asks for instead.
    void check(const std::filesystem::path& output, const std::string& kind) const;

    struct Kept {
        std::filesystem::path given;
        // Absolute, every symbolic link on the way resolved.
        std::filesystem::path resolved;
        std::string what;
        bool folder = false;
    };
    std::vector<Kept> kept_;
};

// The path `path` names once every symbolic link on the way (its last part included) is
// followed and "." and ".." are taken out; the parts that are not there are kept as given.
std::filesystem::path resolvedPath(const std::filesystem::path& path);

}  // namespace tools
