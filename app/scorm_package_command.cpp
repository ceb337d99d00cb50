// `course package scorm12|scorm2004 [COURSE] OUT.zip`: the course as a SCORM package.
#include <iostream>
#include <memory>

#include "app/commands.h"
#include "app/play_command.h"
#include "app/scorm_package.h"

namespace {

void addScormCommand(CLI::App& package, const char* name, packaging::ScormVersion version,
                     const char* description) {
    auto arguments = std::make_shared<PackageArguments>();
    CLI::App* command = package.add_subcommand(name, description);
    addPackageArguments(*command, *arguments, "OUT.zip", "the zip to write");
    command->callback([arguments, version] {
        const std::filesystem::path out = arguments->out();
        const std::size_t files = writeScormPackage(version, findCoursePlan(arguments->course()),
                                                    arguments->runtime, out);
        std::cout << "SCORM package written to " << out.string() << " (" << files
                  << " files); upload it to the learning management system\n";
    });
}

}  // namespace

void addScormPackageCommands(CLI::App& package) {
    addScormCommand(package, "scorm12", packaging::ScormVersion::Scorm12,
                    "A SCORM 1.2 package (zip) for a learning management system");
    addScormCommand(package, "scorm2004", packaging::ScormVersion::Scorm2004,
                    "A SCORM 2004 4th edition package (zip) for a learning management system");
}
