// `course module NAME`: one lesson module run headless from a state file, stopping at
// its hand-off, with the state it left written out.
#pragma once

#include <span>

#include <CLI/CLI.hpp>

#include "modules/registry.h"

// Adds the subcommand, finding modules in `table` (tests pass a table of their own).
void addModuleCommand(CLI::App& app, std::span<const course::ModuleEntry> table);
