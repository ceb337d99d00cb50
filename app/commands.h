// The subcommands of the `course` program; each adds itself to the command line and
// runs when it is chosen.
#pragma once

#include <string>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <string>
#include <vector>

// A mistake on the command line that the parser cannot see (an option that only some
// modules need, options that do not go together): main reports it with the usage line
// and exit status 2, as the parser's own.
class UsageError : public CLI::ParseError {
  public:
    explicit UsageError(std::string message)
        : CLI::ParseError("UsageError", std::move(message), CLI::ExitCodes::ValidationError) {}
};

// course console SCRIPT: runs a console script headless.
void addConsoleCommand(CLI::App& app);
// course text build|dump: compiles course text sources and prints record files.
void addTextCommand(CLI::App& app);
// course module NAME: runs one lesson module headless from a state file.
void addModuleCommand(CLI::App& app);
// course picture import|export|info: picture files to and from PNG.
void addPictureCommand(CLI::App& app);
// course check COURSE: the course checker.
void addCheckCommand(CLI::App& app);
// course package web [COURSE] OUTDIR: a static web package of a course.
void addPackageCommand(CLI::App& app);
// course package scorm12|scorm2004 [COURSE] OUT.zip, under the `package` command.
void addScormPackageCommands(CLI::App& package);

// What every kind of `course package` takes: [COURSE] OUT, and --runtime.
struct PackageArguments {
    std::vector<std::string> positional;
    std::string runtime;
    // The course named, or "" for the bundled demo.
    std::string course() const { return positional.size() == 2 ? positional[0] : std::string(); }
    std::filesystem::path out() const { return positional.back(); }
};
void addPackageArguments(CLI::App& command, PackageArguments& arguments, const char* outName,
                         const char* outDescription);
