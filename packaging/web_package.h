// A web package: a static folder that plays a course in the browser from any plain web
// server. It holds the page and the compiled program (the web runtime that
// `cmake --preset web` builds into build-web/web) and, under course/, the course's files
// with a list of them (course/files.json) for the page to load. docs/browser.md.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "player/course_plan.h"

namespace packaging {

// The files a web runtime folder holds.
inline constexpr const char* kRuntimeFiles[] = {
    "index.html",      "page.js",   "page.css",   "course-files.js",  "screen-fit.js",
    "key-row.js",      "typing.js", "offline.js", "page-question.js", "progress-store.js",
    "learner-lock.js", "course.js", "course.wasm"};

// The service worker's template in a web runtime folder (packaging/offline_app.h),
// besides those.
inline constexpr const char* kServiceWorker = "service-worker.js";

// Whether `folder` holds a web runtime: every one of those files.
bool holdsWebRuntime(const std::filesystem::path& folder);

struct WebPackageOptions {
    // The web runtime folder the package is made of.
    std::filesystem::path runtime;
    // More files to copy into the package: source file, name in the package.
    std::vector<std::pair<std::filesystem::path, std::string>> extraFiles;
    // Scripts (names in the package) that the page loads before its own, in this order:
    // a host's adapter that sets window.courseHost.
    std::vector<std::string> hostScripts;
    // An installable web app that plays offline once opened (packaging/offline_app.h): for a
    // package of its own, not for one a learning management system serves.
    bool installable = false;
};

// Writes the package of the course `plan` (read from plan.file) as the folder `outDir`:
// the files the plan uses, each of which must lie in the plan's folder or below it, and
// nothing else of that folder. A course that the checker finds would stop on its way is
// refused, its findings printed to standard error. The package is written beside
// `outDir` and put in its place whole; `outDir` must be new, empty or an earlier package,
// and may neither lie in the course's folder or the runtime nor hold them (a CourseError
// before anything is written). Returns the files written, relative to `outDir`, sorted.
std::vector<std::filesystem::path> writeWebPackage(const player::CoursePlan& plan,
                                                   const std::filesystem::path& outDir,
                                                   const WebPackageOptions& options);

// For a package built on this one into a single file (a zip): a CourseError, before
// anything is written, when `out` would replace a file of the course or lie in the
// runtime.
void refusePackageFileOverInputs(const player::CoursePlan& plan,
                                 const std::filesystem::path& runtime,
                                 const std::filesystem::path& out);

}  // namespace packaging
