// What every headless subcommand shares: the key script options (--keys, --keys-file),
// the output options (--screenshot, --dump, --screen-text, --sound-log) and the run
// itself, which writes the outputs at the end or when the keys ran out.
#pragma once

#include <functional>
#include <string>

#include <CLI/CLI.hpp>

#include "frontends/headless/key_script.h"
#include "frontends/headless/outputs.h"
#include "pc/console.h"

struct KeyOptions {
    std::string keys;      // a key script given on the command line
    std::string keysFile;  // or a file holding one
};

void addKeyOptions(CLI::App& command, KeyOptions& options);
// The outputs, with the screenshot's --scale and --aspect; a command that has a window
// adds its window options first, and the screenshot then takes the window's --scale.
void addOutputOptions(CLI::App& command, headless::OutputFiles& files);

// The key script the options give (none given: an empty script).
headless::KeyScript loadKeyScript(const KeyOptions& options);

// Runs `program` on a console with the headless front end typing `keys`, then writes the
// outputs. When the keys run out while the program waits, the outputs are written and
// the pc::InputEnded goes on to the caller.
void runHeadless(const headless::KeyScript& keys, const headless::OutputFiles& files,
                 const std::function<void(pc::Console&)>& program);
