// `course package web [COURSE] OUTDIR`: the course as a static web package.
#include <iostream>
#include <memory>

#include "app/commands.h"
#include "app/play_command.h"
#include "app/web_package.h"

namespace {

void runWebPackage(const PackageArguments& arguments) {
    const std::filesystem::path outDir = arguments.out();
    web::WebPackageOptions package;
    package.runtime = web::findWebRuntime(arguments.runtime);
    const auto files = web::writeWebPackage(findCoursePlan(arguments.course()), outDir, package);
    std::cout << "web package written to " << outDir.string() << " (" << files.size()
              << " files); serve the folder and open index.html\n";
}

}  // namespace

void addPackageArguments(CLI::App& command, PackageArguments& arguments, const char* outName,
                         const char* outDescription) {
    command
        .add_option(std::string("[COURSE] ") + outName, arguments.positional,
                    std::string("Course folder or plan (optional: the bundled demo), and ") +
                        outDescription)
        ->required()
        ->expected(1, 2);
    command.add_option("--runtime", arguments.runtime,
                       "The web runtime folder (default: $COURSE_WEB_RUNTIME, "
                       "<program folder>/web, or build-web/web of the source tree)");
}

void addPackageCommand(CLI::App& app) {
    CLI::App* package =
        app.add_subcommand("package", "Make a course package for the web or for an LMS");
    package->require_subcommand(1);
    auto arguments = std::make_shared<PackageArguments>();
    CLI::App* webCommand = package->add_subcommand(
        "web", "A static folder that plays the course in a browser (the demo without COURSE)");
    addPackageArguments(*webCommand, *arguments, "OUTDIR", "the folder to write");
    webCommand->callback([arguments] { runWebPackage(*arguments); });
    addScormPackageCommands(*package);
}
