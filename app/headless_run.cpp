// The shared options and run of the headless subcommands.
#include "app/headless_run.h"

#include "framework/file_io.h"
#include "framework/read_limits.h"
#include "frontends/headless/headless_front_end.h"

namespace {

void addScreenshotShapeOptions(CLI::App& command, headless::ScreenshotShape& shape) {
    command
        .add_option_function<std::string>(
            "--aspect",
            [&shape](const std::string& aspect) { shape.fourByThree = aspect == "4:3"; },
            "Shape of the screenshot: 16:10, the screen's own pixels (default), or 4:3, as "
            "the window and the monitor show it (320x240 times --scale)")
        ->check(CLI::IsMember({"16:10", "4:3"}));
    // A command with a window has its --scale already; the screenshot follows it.
    if (CLI::Option* windowScale = command.get_option_no_throw("--scale")) {
        windowScale->each([&shape](const std::string& scale) { shape.scale = std::stoi(scale); });
        return;
    }
    command.add_option("--scale", shape.scale, "The screenshot N times as large (default 1)")
        ->check(CLI::Range(1, 8));
}

}  // namespace

void addKeyOptions(CLI::App& command, KeyOptions& options) {
    CLI::Option* keys = command.add_option("--keys", options.keys,
                                           "Key script to type, e.g. \"1{Enter}{wait 500}q\"");
    CLI::Option* keysFile =
        command.add_option("--keys-file", options.keysFile, "File holding the key script");
    keys->excludes(keysFile);
}

void addOutputOptions(CLI::App& command, headless::OutputFiles& files) {
    command.add_option("--screenshot", files.screenshot, "Write the screen as a PNG picture");
    command.add_option("--dump", files.dump, "Write the raw screen dump");
    command.add_option("--screen-text", files.screenText, "Write the screen's text, 25 lines");
    command.add_option("--sound-log", files.soundLog,
                       "Write every tone: start_ms freq_hz duration_ms");
    addScreenshotShapeOptions(command, files.screenshotShape);
}

headless::KeyScript loadKeyScript(const KeyOptions& options) {
    if (options.keysFile.empty())
        return headless::parseKeyScript(options.keys, "--keys");
    return headless::parseKeyScript(course::readWholeFile(options.keysFile, course::kKeyScriptLimit,
                                                          "key script " + options.keysFile),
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
