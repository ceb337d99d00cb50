// The shared options and run of the headless subcommands.
#include "app/headless_run.h"

#include "framework/file_io.h"
#include "frontends/headless/headless_front_end.h"

void addKeyOptions(CLI::App& command, KeyOptions& options) {
    CLI::Option* keys = command.add_option("--keys", options.keys,
                                           "Key script to type, e.g. \"1{Enter}{wait 500}q\"");
    CLI::Option* keysFile =
        command.add_option("--keys-file", options.keysFile, "File holding the key script")
            ->check(CLI::ExistingFile);
    keys->excludes(keysFile);
}

void addOutputOptions(CLI::App& command, headless::OutputFiles& files) {
    command.add_option("--screenshot", files.screenshot, "Write the screen as a PNG picture");
    command.add_option("--dump", files.dump, "Write the raw screen dump");
    command.add_option("--screen-text", files.screenText, "Write the screen's text, 25 lines");
    command.add_option("--sound-log", files.soundLog,
                       "Write every tone: start_ms freq_hz duration_ms");
}

headless::KeyScript loadKeyScript(const KeyOptions& options) {
    if (options.keysFile.empty())
        return headless::parseKeyScript(options.keys, "--keys");
    return headless::parseKeyScript(
        course::readWholeFile(options.keysFile, "key script " + options.keysFile),
        options.keysFile);
}

void runHeadless(const headless::KeyScript& keys, const headless::OutputFiles& files,
                 const std::function<void(pc::Console&)>& program) {
    headless::HeadlessFrontEnd frontEnd(keys);
    pc::Console console(frontEnd);
    frontEnd.start(console);
    try {
        program(console);
    } catch (const pc::InputEnded&) {
        writeOutputs(console, files);
        throw;
    }
    writeOutputs(console, files);
}
