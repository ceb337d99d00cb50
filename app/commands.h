// The subcommands of the `course` program; each adds itself to the command line and
// runs when it is chosen.
#pragma once

#include <CLI/CLI.hpp>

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
