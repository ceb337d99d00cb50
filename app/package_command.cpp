// `course package web [COURSE] OUTDIR`: the course as a static web package.
#include <iostream>

#include "app/commands.h"
#include "app/play_command.h"
#include "app/web_runtime.h"
#include "modules/registry.h"
#include "packaging/web_package.h"
#include "player/plan_reader.h"

namespace app {

// Reads the course plan, finds the web runtime and has both written to the output folder as an
// installable package, then prints the file count.
void runWebPackage(const PackageArguments& arguments) {
    const std::filesystem::path outDir = arguments.out();
    packaging::WebPackageOptions package;
    package.runtime = findWebRuntime(arguments.runtime);
    package.installable = true;
    // The plan is read before writeWebPackage is entered, so an unreadable plan ends the command
    // first.
    const auto files = packaging::writeWebPackage(
        player::readCoursePlan(findCoursePlan(arguments.course()), course::moduleTable()), outDir,
        package);
    std::cout << "web package written to " << outDir.string() << " (" << files.size()
              << " files); serve the folder and open index.html\n";
}

}  // namespace app
