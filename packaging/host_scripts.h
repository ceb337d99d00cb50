// The LMS adapter scripts a package's page loads before its own: written into a scratch
// folder and added to the web package under lms/, in the order the page loads them.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "packaging/web_package.h"

namespace packaging {

// Each script (name, text) goes to `scratch`/name and into the package as lms/name.
void addHostScripts(WebPackageOptions& options, const std::filesystem::path& scratch,
                    const std::vector<std::pair<std::string, std::string>>& scripts);

}  // namespace packaging
