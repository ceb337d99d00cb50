// The package is put together in a scratch folder and zipped from there, so a failure
// leaves no half-written package at `out`.
#include "packaging/scorm_package.h"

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

constexpr const char* kManifest = "imsmanifest.xml";
constexpr const char* kLaunchPage = "index.html";

}  // namespace

std::size_t writeScormPackage(ScormVersion version, const player::CoursePlan& plan,
                              const fs::path& runtime, const fs::path& out) {
    refusePackageFileOverInputs(plan, runtime, out);

    const ScratchFolder scratch;
    const fs::path folder = scratch.path() / "package";
    WebPackageOptions options;
    options.runtime = runtime;
    addHostScripts(options, scratch.path() / "scripts",
                   {{"scorm-version.js", lmsVersionScript(version)},
                    {kSharedScript, std::string(lmsScript(kSharedScript))},
                    {kScormScript, std::string(lmsScript(kScormScript))}});
    writeWebPackage(plan, folder, options);

    // The manifest lists what is really in the folder, so the two cannot disagree.
    ManifestContent content{plan.id, pc::cp437ToUtf8(plan.title), kLaunchPage, filesUnder(folder)};
    course::writeFileAtomically(folder / kManifest, scormManifest(version, content));
    zipFolder(folder, out);
    return content.files.size() + 1;
}

}  // namespace packaging
