// `course package cmi5 [COURSE] OUT.zip`: the course as a cmi5 package.
#include <iostream>

#include "app/commands.h"
#include "app/play_command.h"
#include "app/web_runtime.h"
#include "modules/registry.h"
#include "packaging/cmi5_package.h"
#include "player/plan_reader.h"

namespace app {

// Turns the parsed package arguments into a cmi5 zip and prints its path and file count. The
// success line comes last, so an exception from finding the course, reading its plan or packaging
// it leaves it unprinted.
void runCmi5Package(const PackageArguments& arguments) {
    const std::filesystem::path out = arguments.out();
    const player::CoursePlan plan =
        player::readCoursePlan(findCoursePlan(arguments.course()), course::moduleTable());
    const std::size_t files =
        packaging::writeCmi5Package(plan, findWebRuntime(arguments.runtime), out);
    std::cout << "cmi5 package written to " << out.string() << " (" << files
              << " files); import it into the learning management system\n";
}

}  // namespace app
