// The key script and the run that the headless subcommands share.
#include "app/headless_run.h"

#include "framework/file_io.h"
#include "framework/read_limits.h"
#include "frontends/headless/headless_front_end.h"

namespace app {

// Supplies the steps of a scripted run: reading the keys, checking the output names against the
// files read, and running a program on a console that is typed to. The name check has to come
// before runHeadless, which writes the outputs.
headless::KeyScript loadKeyScript(const KeyOptions& options) {
    if (options.keysFile.empty())
        return headless::parseKeyScript(options.keys, "--keys");
    return headless::parseKeyScript(course::readWholeFile(options.keysFile, course::kKeyScriptLimit,
                                                          "key script " + options.keysFile),
                                    options.keysFile);
}

void refuseOutputsOverInputs(tools::OutputGuard guard, const KeyOptions& keys,
                             const headless::OutputFiles& outputs) {
    if (!keys.keysFile.empty())
        guard.protectFile(keys.keysFile, "the key script");
    // An empty name means that output was not asked for.
    for (const std::string& output :
         {outputs.screenshot, outputs.dump, outputs.screenText, outputs.soundLog}) {
        if (!output.empty())
            guard.checkFile(output);
    }
}

void runHeadless(const headless::KeyScript& keys, const headless::OutputFiles& files,
                 const std::function<void(pc::Console&)>& program) {
    headless::HeadlessFrontEnd frontEnd(keys);
    pc::Console console(frontEnd);
    frontEnd.start(console);
    try {
        program(console);
    } catch (const pc::InputEnded&) {
        // Outputs are written here too, then the rethrow lets main return its status for keys that
        // ran out. Any other exception skips both writeOutputs calls.
        writeOutputs(console, files);
        throw;
    }
    writeOutputs(console, files);
}

}  // namespace app
