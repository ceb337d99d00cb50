// course new FOLDER: a course of the author's own to start from, made from the bundled
// demo's sources: its plan under an id of the folder's name, its course text source and
// picture drawings, and the package built from them, so it plays at once and is rebuilt
// with `course text build` and `course picture import` (docs/authoring.md). Nothing of
// the build (CMake's own files) comes with it.
#include <filesystem>
#include <iostream>
#include <string>

#include "app/commands.h"
#include "app/play_command.h"
#include "framework/atomic_file.h"
#include "framework/course_error.h"
#include "framework/file_io.h"
#include "framework/printable_text.h"
#include "framework/read_limits.h"
#include "modules/registry.h"
#include "packaging/replacement_folder.h"
#include "player/plan_reader.h"
#include "tools/course_files.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using course::CourseError;

// The folders of a course's sources beside its package.
constexpr const char* kSourceFolders[] = {"text", "pictures"};

// The folder's name as a plan id (which names the learners' save folder): letters, digits,
// '-', '_' and '.', anything else as '-'.
std::string courseIdOf(const fs::path& folder) {
    std::string id = fs::weakly_canonical(folder).filename().string();
    for (char& c : id) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (!kept)
            c = '-';
    }
    return id.empty() || id == "." || id == ".." ? "course" : id;
}

// The demo's plan with the new course's id, so its learners' saves are its own.
std::string planWithId(const player::CoursePlan& demo, const std::string& id) {
    std::string plan = course::readWholeFile(demo.file, course::kCoursePlanLimit);
    const std::string line = "\nid = \"" + demo.id + "\"";
    const std::size_t at = plan.find(line);
    if (at == std::string::npos)
        throw CourseError(demo.file.string() + ": expected the line id = \"" + demo.id +
                          "\" in [course]");
    return plan.replace(at, line.size(), "\nid = \"" + id + "\"");
}

void requireNewFolder(const fs::path& folder) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(folder, error);
    if (!fs::exists(status))
        return;
    if (!fs::is_directory(status) || !fs::is_empty(folder, error))
        throw CourseError(folder.string() +
                          ": already there and not an empty folder; name a new folder");
}

void copyFile(const fs::path& from, const fs::path& to) {
    fs::create_directories(to.parent_path());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

}  // namespace

void runNewCommand(const std::string& folderName) {
    const fs::path folder = folderName;
    requireNewFolder(folder);
    const fs::path demoFile = findCoursePlan("");
    const player::CoursePlan demo = player::readCoursePlan(demoFile, course::moduleTable());
    const fs::path demoFolder = demoFile.parent_path();
    const std::string id = courseIdOf(folder);

    packaging::ReplacementFolder made(folder);
    for (const fs::path& file : tools::courseFiles(demo)) {
        if (file != demo.file)
            copyFile(file, made.path() / fs::relative(file, demoFolder));
    }
    course::writeFileAtomically(made.path() / demo.file.filename(), planWithId(demo, id));
    for (const char* sources : kSourceFolders) {
        if (!fs::is_directory(demoFolder / sources))
            throw CourseError(demoFolder.string() + ": the demo course's " + sources +
                              "/ sources are missing (build or install the project again)");
        for (const fs::directory_entry& entry : fs::directory_iterator(demoFolder / sources)) {
            if (entry.is_regular_file())
                copyFile(entry.path(), made.path() / sources / entry.path().filename());
        }
    }
    made.commit();
    std::cout << course::printable(folder.string()) << ": a new course (id \"" << id
              << "\") from the demo: its plan course.toml, its sources text/course.src and "
                 "pictures/*.png, and the package built from them; `course play "
              << course::printable(folder.string()) << "` takes it\n";
}

}  // namespace app
