// `course package web [COURSE] OUTDIR`: the course as a static web package.
#include <iostream>

#include "app/commands.h"
#include "app/play_command.h"
#include "app/web_package.h"

void runWebPackage(const PackageArguments& arguments) {
    const std::filesystem::path outDir = arguments.out();
    web::WebPackageOptions package;
    package.runtime = web::findWebRuntime(arguments.runtime);
    package.installable = true;
    const auto files = web::writeWebPackage(findCoursePlan(arguments.course()), outDir, package);
    std::cout << "web package written to " << outDir.string() << " (" << files.size()
              << " files); serve the folder and open index.html\n";
}
