// `course package scorm12|scorm2004 [COURSE] OUT.zip`: the course as a SCORM package.
#include <iostream>

#include "app/commands.h"
#include "app/play_command.h"
#include "app/web_runtime.h"
#include "modules/registry.h"
#include "packaging/scorm_package.h"
#include "player/plan_reader.h"

namespace app {

// The plan is read and the runtime found before writeScormPackage is entered, so a CourseError
// about a missing runtime leaves this function before any packaging starts. The success message
// comes last because it needs the file count the call returns.
void runScormPackage(packaging::ScormVersion version, const PackageArguments& arguments) {
    const std::filesystem::path out = arguments.out();
    const player::CoursePlan plan =
        player::readCoursePlan(findCoursePlan(arguments.course()), course::moduleTable());
    const std::size_t files =
        packaging::writeScormPackage(version, plan, findWebRuntime(arguments.runtime), out);
    std::cout << "SCORM package written to " << out.string() << " (" << files
              << " files); upload it to the learning management system\n";
}

}  // namespace app
