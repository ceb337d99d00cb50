/*
 * Writes script texts to disk and records each in the package options, as an extra file and as a
 * host script.
 */
#include "packaging/host_scripts.h"

#include "framework/atomic_file.h"

namespace packaging {

void addHostScripts(WebPackageOptions& options, const std::filesystem::path& scratch,
                    const std::vector<std::pair<std::string, std::string>>& scripts) {
    std::filesystem::create_directories(scratch);
    for (const auto& [name, text] : scripts) {
        course::writeFileAtomically(scratch / name, text);
        options.extraFiles.emplace_back(scratch / name, "lms/" + name);
        // Must name the same path as the extra file above.
        options.hostScripts.push_back("lms/" + name);
    }
}

}  // namespace packaging
