// `course package web [COURSE] OUTDIR`: the course as a static web package.
#include <iostream>
#include <memory>

#include "app/commands.h"
#include "app/play_command.h"
#include "app/web_package.h"

namespace {

struct WebOptions {
    std::vector<std::string> positional;
    std::string runtime;
};

void runWebPackage(const WebOptions& options) {
    // One positional value is OUTDIR alone: the bundled demo course.
    const bool courseGiven = options.positional.size() == 2;
    const std::string course = courseGiven ? options.positional[0] : std::string();
    const std::filesystem::path outDir = options.positional.back();
    web::WebPackageOptions package;
    package.runtime = web::findWebRuntime(options.runtime);
    const auto files = web::writeWebPackage(findCoursePlan(course), outDir, package);
    std::cout << "web package written to " << outDir.string() << " (" << files.size()
              << " files); serve the folder and open index.html\n";
}

}  // namespace

void addPackageCommand(CLI::App& app) {
    CLI::App* package = app.add_subcommand("package", "Make a course package for the web");
    package->require_subcommand(1);
    auto options = std::make_shared<WebOptions>();
    CLI::App* webCommand = package->add_subcommand(
        "web", "A static folder that plays the course in a browser (the demo without COURSE)");
    webCommand
        ->add_option("[COURSE] OUTDIR", options->positional,
                     "Course folder or plan (optional), and the folder to write")
        ->required()
        ->expected(1, 2);
    webCommand->add_option("--runtime", options->runtime,
                           "The web runtime folder (default: $COURSE_WEB_RUNTIME, "
                           "<program folder>/web, or build-web/web of the source tree)");
    webCommand->callback([options] { runWebPackage(*options); });
    addScormPackageCommands(*package);
}
