// The package is put together in a scratch folder and zipped from there, so a failure
// leaves no half-written package at `out`.
#include "app/scorm_package.h"

#include "app/host_scripts.h"
#include "app/scratch_folder.h"
#include "app/web_package.h"
#include "framework/atomic_file.h"
#include "modules/registry.h"
#include "packaging/lms_adapter.h"
#include "packaging/zip_folder.h"
#include "pc/cp437.h"
#include "player/plan_reader.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kManifest = "imsmanifest.xml";
constexpr const char* kLaunchPage = "index.html";

}  // namespace

std::size_t writeScormPackage(packaging::ScormVersion version, const fs::path& planFile,
                              const fs::path& runtime, const fs::path& out) {
    const player::CoursePlan plan = player::readCoursePlan(planFile, course::moduleTable());
    const fs::path webRuntime = web::findWebRuntime(runtime.string());
    web::refusePackageFileOverInputs(plan, webRuntime, out);

    const ScratchFolder scratch;
    const fs::path folder = scratch.path() / "package";
    web::WebPackageOptions options;
    options.runtime = webRuntime;
    addHostScripts(
        options, scratch.path() / "scripts",
        {{"scorm-version.js", packaging::lmsVersionScript(version)},
         {packaging::kSharedScript, std::string(packaging::lmsScript(packaging::kSharedScript))},
         {packaging::kScormScript, std::string(packaging::lmsScript(packaging::kScormScript))}});
    web::writeWebPackage(planFile, folder, options);

    // The manifest lists what is really in the folder, so the two cannot disagree.
    packaging::ManifestContent content{plan.id, pc::cp437ToUtf8(plan.title), kLaunchPage,
                                       packaging::filesUnder(folder)};
    course::writeFileAtomically(folder / kManifest, packaging::scormManifest(version, content));
    packaging::zipFolder(folder, out);
    return content.files.size() + 1;
}
