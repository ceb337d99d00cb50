// What makes a web package an installable web app that plays offline once opened: a
// manifest (the course's title, icons drawn from its logo, a window of its own) and the
// page's service worker, which keeps every file of the package for the next visit and
// knows the package's version, so that a rebuilt package replaces the kept one whole.
// docs/browser.md.
#pragma once

#include <filesystem>
#include <set>

#include "player/course_plan.h"

namespace packaging {

// The line that links the manifest, for the page's head.
inline constexpr const char* kManifestLink = "<link rel=\"manifest\" href=\"app.webmanifest\">";

// Writes the manifest and its icons into the package `folder`, then the service worker
// (from the runtime's template) with the list of every file in `files` and those, and a
// version drawn from all their contents; adds what it wrote to `files`.
void writeOfflineApp(const player::CoursePlan& plan, const std::filesystem::path& runtime,
                     const std::filesystem::path& folder, std::set<std::filesystem::path>& files);

}  // namespace packaging
