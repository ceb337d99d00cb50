// `course package scorm12|scorm2004 [COURSE] OUT.zip`: the course as a SCORM package.
#include <iostream>

#include "app/commands.h"
#include "app/play_command.h"
#include "app/scorm_package.h"

void runScormPackage(packaging::ScormVersion version, const PackageArguments& arguments) {
    const std::filesystem::path out = arguments.out();
    const std::size_t files =
        writeScormPackage(version, findCoursePlan(arguments.course()), arguments.runtime, out);
    std::cout << "SCORM package written to " << out.string() << " (" << files
              << " files); upload it to the learning management system\n";
}
