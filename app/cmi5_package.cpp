// The package is put together in a scratch folder and zipped from there, so a failure
// leaves no half-written package at `out`.
#include "app/cmi5_package.h"

#include "app/host_scripts.h"
#include "app/scratch_folder.h"
#include "app/web_package.h"
#include "framework/atomic_file.h"
#include "modules/registry.h"
#include "packaging/cmi5_course_structure.h"
#include "packaging/lms_adapter.h"
#include "packaging/zip_folder.h"
#include "pc/cp437.h"
#include "player/plan_reader.h"

namespace {

namespace fs = std::filesystem;

// Builds a cmi5 package from a web package with two LMS scripts added and a course structure file
// placed beside the pages. The plan read at the start serves the check of the output path and the
// structure's contents, while writeWebPackage is given the plan's path. The order matters: the
// structure goes into the folder after the web package is written, and the zip comes last so that
// it holds both.
constexpr const char* kCourseStructure = "cmi5.xml";
constexpr const char* kLaunchPage = "index.html";

}  // namespace

// Passing is demanded only when the plan completes on passed quizzes and also sets a mastery
// score; either one alone gives Completed.
packaging::MoveOn moveOnOf(const player::CoursePlan& plan) {
    return plan.complete == player::CompletionRule::AllQuizzesPassed && plan.masteryScore
               ? packaging::MoveOn::CompletedAndPassed
               : packaging::MoveOn::Completed;
}

std::size_t writeCmi5Package(const fs::path& planFile, const fs::path& runtime,
                             const fs::path& out) {
    const player::CoursePlan plan = player::readCoursePlan(planFile, course::moduleTable());
    web::WebPackageOptions options;
    options.runtime = web::findWebRuntime(runtime.string());
    web::refusePackageFileOverInputs(plan, options.runtime, out);
    const ScratchFolder scratch;
    const fs::path folder = scratch.path() / "package";
    // The scripts are put together outside `folder`, so what lies in their own folder is neither
    // zipped nor counted.
    addHostScripts(
        options, scratch.path() / "scripts",
        {{packaging::kSharedScript, std::string(packaging::lmsScript(packaging::kSharedScript))},
         {packaging::kCmi5Script, std::string(packaging::lmsScript(packaging::kCmi5Script))}});
    web::writeWebPackage(planFile, folder, options);

    const packaging::CourseStructureContent content{plan.id,
                                                    pc::cp437ToUtf8(plan.title),
                                                    pc::cp437ToUtf8(plan.description),
                                                    kLaunchPage,
                                                    moveOnOf(plan),
                                                    plan.masteryScore};
    course::writeFileAtomically(folder / kCourseStructure, packaging::cmi5CourseStructure(content));
    packaging::zipFolder(folder, out);
    // Counted in the folder, with cmi5.xml included; `scratch` is destroyed only after the count
    // is taken.
    return packaging::filesUnder(folder).size();
}
