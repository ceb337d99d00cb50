// The `course` command line: every subcommand with its options, checks and help texts,
// parsed into the option structs of app/commands.h, and the chosen command run. The
// command line parser is confined to this one file's source.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "modules/registry.h"

namespace app {

// Parses `arguments` (the program's name left out) and runs the command chosen, with
// `course module` finding modules in `modules` (tests pass a table of their own). --help
// and --version print and return. A mistake on the command line, the parser's or one that
// the command finds, throws UsageError with the usage line of the command it was made in;
// whatever else the command throws passes.
void runCommandLine(std::vector<std::string> arguments,
                    std::span<const course::ModuleEntry> modules);

}  // namespace app
