// The package is put together in a scratch folder and zipped from there, so a failure
// leaves no half-written package at `out`.
#include "packaging/cmi5_package.h"

#include "framework/atomic_file.h"
#include "packaging/host_scripts.h"
#include "packaging/lms_adapter.h"
#include "packaging/scratch_folder.h"
#include "packaging/web_package.h"
#include "packaging/zip_folder.h"
#include "pc/cp437.h"

namespace packaging {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCourseStructure = "cmi5.xml";
constexpr const char* kLaunchPage = "index.html";

}  // namespace

// Without a mastery score, a plan that requires every quiz to be passed still gives Completed.
MoveOn moveOnOf(const player::CoursePlan& plan) {
    return plan.complete == player::CompletionRule::AllQuizzesPassed && plan.masteryScore
               ? MoveOn::CompletedAndPassed
               : MoveOn::Completed;
}

std::size_t writeCmi5Package(const player::CoursePlan& plan, const fs::path& runtime,
                             const fs::path& out) {
    WebPackageOptions options;
    options.runtime = runtime;
    // Comes before anything is written, so a refusal costs no work.
    refusePackageFileOverInputs(plan, options.runtime, out);
    const ScratchFolder scratch;
    const fs::path folder = scratch.path() / "package";
    // The shared script is listed first because the list's order becomes the page's loading order.
    // The options must be filled before writeWebPackage reads them, and the scripts folder lies
    // beside the package folder, so the zip takes in no stray copies.
    addHostScripts(options, scratch.path() / "scripts",
                   {{kSharedScript, std::string(lmsScript(kSharedScript))},
                    {kCmi5Script, std::string(lmsScript(kCmi5Script))}});
    writeWebPackage(plan, folder, options);

    // The values follow the field order of CourseStructureContent; swapping title and description
    // would still compile. Both are converted because cmi5.xml declares itself UTF-8.
    const CourseStructureContent content{plan.id,
                                         pc::cp437ToUtf8(plan.title),
                                         pc::cp437ToUtf8(plan.description),
                                         kLaunchPage,
                                         moveOnOf(plan),
                                         plan.masteryScore};
    // Has to be in the folder before zipping, and it counts towards the number returned.
    course::writeFileAtomically(folder / kCourseStructure, cmi5CourseStructure(content));
    zipFolder(folder, out);
    return filesUnder(folder).size();
}

}  // namespace packaging
