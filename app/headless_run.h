// What every headless subcommand shares: the key script its --keys or --keys-file give,
// and the run itself, which writes the outputs (--screenshot, --dump, --screen-text,
// --sound-log) at the end or when the keys ran out.
#pragma once

#include <functional>
#include <string>

#include "frontends/headless/key_script.h"
#include "frontends/headless/outputs.h"
#include "pc/console.h"
#include "tools/output_guard.h"

namespace app {

struct KeyOptions {
    std::string keys;      // a key script given on the command line
    std::string keysFile;  // or a file holding one
};

// The key script the options give (none given: an empty script).
headless::KeyScript loadKeyScript(const KeyOptions& options);

// Refuses, before the run, a screen output (--screenshot, --dump, --screen-text,
// --sound-log) that would replace what `guard` keeps or the key script file.
void refuseOutputsOverInputs(tools::OutputGuard guard, const KeyOptions& keys,
                             const headless::OutputFiles& outputs);

// Runs `program` on a console with the headless front end typing `keys`, then writes the
// outputs. When the keys run out while the program waits, the outputs are written and
// the pc::InputEnded goes on to the caller.
void runHeadless(const headless::KeyScript& keys, const headless::OutputFiles& files,
                 const std::function<void(pc::Console&)>& program);

}  // namespace app
