// The package is the runtime folder copied as it is, the page's title and host scripts
// filled into index.html, and the files the course uses copied under course/ with their
// relative places kept, so the plan's own relative names still find them in the page. It
// is written in a folder beside OUTDIR and put in its place whole.
#include "packaging/web_package.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>

#include "framework/course_error.h"
#include "framework/file_io.h"
#include "framework/read_limits.h"
#include "packaging/markup.h"
#include "packaging/offline_app.h"
#include "packaging/replacement_folder.h"
#include "pc/cp437.h"
#include "tools/course_files.h"
#include "tools/course_findings.h"
#include "tools/output_guard.h"

namespace packaging {
namespace {

namespace fs = std::filesystem;
using course::CourseError;

constexpr const char* kCourseFolder = "course";
constexpr const char* kFileList = "files.json";
constexpr const char* kRuntimeName = "the web runtime";
constexpr const char* kTitleMark = "{{TITLE}}";
constexpr const char* kHostScriptsMark = "<!--HOST-SCRIPTS-->";
constexpr const char* kAppMark = "<!--APP-->";

void replaceAll(std::string& text, std::string_view mark, const std::string& by) {
    for (std::size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + by.size()))
        text.replace(at, mark.size(), by);
}

void writeText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush())
        course::failWithErrno(file, "cannot be written");
}

// The files the course uses, each relative to the plan's folder `base`.
std::set<fs::path> packagedFiles(const player::CoursePlan& plan, const fs::path& base) {
    std::set<fs::path> files;
    for (const fs::path& file : tools::courseFiles(plan)) {
        const fs::path relative = fs::weakly_canonical(file).lexically_relative(base);
        if (relative.empty() || *relative.begin() == "..")
            throw CourseError(file.string() + ": lies outside the course folder " + base.string() +
                              "; a web package holds the files under the plan's folder only");
        files.insert(relative);
    }
    return files;
}

// Whether the folder is one that a package may replace whole: not there, empty, or a
// package written before (which holds its course's list). `target` is where `outDir` leads.
void requireReplaceable(const fs::path& outDir, const fs::path& target) {
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    if (!fs::exists(status))
        return;
    if (!fs::is_directory(status))
        throw CourseError(outDir.string() + ": is not a folder; name a folder for the package");
    if (fs::is_empty(target, error) || fs::is_regular_file(target / kCourseFolder / kFileList))
        return;
    throw CourseError(outDir.string() +
                      ": holds files that are not a web package, and the package replaces the "
                      "folder whole; name a new or empty folder");
}

// The course's folder and the runtime are read while the package is written; the
// package, which replaces its folder whole, must lie outside both and hold neither.
void refuseOutputOverInputs(const fs::path& outDir, const fs::path& planFolder,
                            const fs::path& runtime) {
    tools::OutputGuard guard;
    guard.protectFolder(planFolder, "the course's folder");
    guard.protectFolder(runtime, kRuntimeName);
    guard.checkFolder(outDir);
}

// The runtime's index.html with the course's title, the host's scripts and, for an
// installable package, the link to its manifest.
void writePage(const fs::path& runtime, const player::CoursePlan& plan,
               const WebPackageOptions& options, const fs::path& folder) {
    std::string page = course::readWholeFile(runtime / "index.html", course::kWebPageLimit);
    std::string scripts;
    for (const std::string& script : options.hostScripts)
        scripts += "<script src=\"" + escapeMarkup(script) + "\"></script>\n";
    replaceAll(page, kTitleMark, escapeMarkup(pc::cp437ToUtf8(plan.title)));
    replaceAll(page, kHostScriptsMark, scripts);
    replaceAll(page, kAppMark, options.installable ? kManifestLink : "");
    writeText(folder / "index.html", page);
}

void copyInto(const fs::path& from, const fs::path& to) {
    fs::create_directories(to.parent_path());
    fs::copy_file(from, to);
}

}  // namespace

bool holdsWebRuntime(const fs::path& folder) {
    return fs::is_regular_file(folder / kServiceWorker) &&
           std::all_of(std::begin(kRuntimeFiles), std::end(kRuntimeFiles),
                       [&](const char* name) { return fs::is_regular_file(folder / name); });
}

void refusePackageFileOverInputs(const player::CoursePlan& plan, const fs::path& runtime,
                                 const fs::path& out) {
    tools::OutputGuard guard;
    guard.protectCourse(plan);
    guard.protectFolder(runtime, kRuntimeName);
    guard.checkFile(out);
}

std::vector<fs::path> writeWebPackage(const player::CoursePlan& plan, const fs::path& outDir,
                                      const WebPackageOptions& options) {
    const fs::path& runtime = options.runtime;
    // Everything is checked before anything is written. A plan reached through a link is
    // packaged under its own name, as courseFiles lists it.
    const fs::path planPath = fs::weakly_canonical(plan.file);
    const fs::path planFolder = planPath.parent_path();
    const std::set<fs::path> files = packagedFiles(plan, planFolder);
    // The page cannot run the checker: what would stop the course on its way is refused
    // here, as `course play` refuses it before the first page.
    tools::refuseBrokenCourse(plan.file, plan, std::cerr);
    refuseOutputOverInputs(outDir, planFolder, runtime);
    // A link to a folder is written through: the package goes where it leads.
    const fs::path target = tools::resolvedPath(outDir);
    requireReplaceable(outDir, target);

    ReplacementFolder package(target);
    const fs::path& folder = package.path();
    std::set<fs::path> written;
    for (const char* name : kRuntimeFiles) {
        if (std::string_view(name) == "index.html")
            continue;
        copyInto(runtime / name, folder / name);
        written.insert(name);
    }
    writePage(runtime, plan, options, folder);
    written.insert("index.html");

    // The sizes let the page tell a file its server does not give as it was packaged (an
    // error page in a picture's place) before the course starts.
    nlohmann::json list = {{"plan", planPath.filename().generic_string()},
                           {"files", nlohmann::json::array()},
                           {"sizes", nlohmann::json::object()}};
    for (const fs::path& file : files) {
        copyInto(planFolder / file, folder / kCourseFolder / file);
        list["files"].push_back(file.generic_string());
        list["sizes"][file.generic_string()] = fs::file_size(folder / kCourseFolder / file);
        written.insert(fs::path(kCourseFolder) / file);
    }
    writeText(folder / kCourseFolder / kFileList, list.dump(1) + "\n");
    written.insert(fs::path(kCourseFolder) / kFileList);

    for (const auto& [from, name] : options.extraFiles) {
        copyInto(from, folder / name);
        written.insert(name);
    }
    if (options.installable)
        writeOfflineApp(plan, runtime, folder, written);
    package.commit();
    return {written.begin(), written.end()};
}

}  // namespace packaging
