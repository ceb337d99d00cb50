// `course package cmi5 [COURSE] OUT.zip`: the course as a cmi5 package.
#include <iostream>

#include "app/cmi5_package.h"
#include "app/commands.h"
#include "app/play_command.h"

void runCmi5Package(const PackageArguments& arguments) {
    const std::filesystem::path out = arguments.out();
    const std::size_t files =
        writeCmi5Package(findCoursePlan(arguments.course()), arguments.runtime, out);
    std::cout << "cmi5 package written to " << out.string() << " (" << files
              << " files); import it into the learning management system\n";
}
