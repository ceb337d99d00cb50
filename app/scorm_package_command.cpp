// `course package scorm12|scorm2004 [COURSE] OUT.zip`: the course as a SCORM package.
#include <iostream>
#include <memory>

#include "app/commands.h"
#include "app/play_command.h"
#include "app/scorm_package.h"

namespace {

struct ScormOptions {
    std::vector<std::string> positional;
    std::string runtime;
};

void addScormCommand(CLI::App& package, const char* name, packaging::ScormVersion version,
                     const char* description) {
    auto options = std::make_shared<ScormOptions>();
    CLI::App* command = package.add_subcommand(name, description);
    command
        ->add_option("[COURSE] OUT.zip", options->positional,
                     "Course folder or plan (optional: the bundled demo), and the zip to write")
        ->required()
        ->expected(1, 2);
    command->add_option("--runtime", options->runtime,
                        "The web runtime folder (default: $COURSE_WEB_RUNTIME, "
                        "<program folder>/web, or build-web/web of the source tree)");
    command->callback([options, version] {
        const bool courseGiven = options->positional.size() == 2;
        const std::filesystem::path out = options->positional.back();
        const std::size_t files = writeScormPackage(
            version, findCoursePlan(courseGiven ? options->positional[0] : std::string()),
            options->runtime, out);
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
