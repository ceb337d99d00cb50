// `course console SCRIPT`: runs a console script on the headless front end and writes
// the outputs asked for, so an author can preview a layout; `--front window` shows it.
#include <iostream>
#include <memory>

#include "app/commands.h"
#include "app/console_script.h"
#include "app/headless_run.h"
#include "app/usage_error.h"
#include "framework/file_io.h"
#include "framework/read_limits.h"
#include "tools/output_guard.h"

namespace app {
namespace {

// The script in a window, which stays open after it until a key or until it is closed.
void runInWindow(const std::vector<ScriptOperation>& operations,
                 const ConsoleCommandOptions& options, const std::filesystem::path& folder) {
    window::WindowOptions windowOptions = options.windowSettings;
    windowOptions.title = "course console " + options.script;
    windowOptions.notices = &std::cerr;
    const std::unique_ptr<pc::FrontEnd> frontEnd = window::makeWindowFrontEnd(windowOptions);
    pc::Console console(*frontEnd);
    try {
        runConsoleScript(operations, console, folder, options.script);
        // Keys typed while the script ran were for the script, not for closing.
        while (!console.pollKey().empty()) {
        }
        console.waitKey();
    } catch (const pc::InputEnded&) {
        // The window was closed: the preview is over.
    }
    writeOutputs(console, options.outputs);
}

}  // namespace

void runConsoleCommand(const ConsoleCommandOptions& options) {
    // Everything is read and checked before the first operation runs.
    const std::vector<ScriptOperation> operations =
        parseConsoleScript(course::readWholeFile(options.script, course::kConsoleScriptLimit,
                                                 "console script " + options.script),
                           options.script);
    const std::filesystem::path folder = std::filesystem::path(options.script).parent_path();
    tools::OutputGuard guard;
    guard.protectFile(options.script, "the console script");
    for (const std::filesystem::path& picture : picturesLoadedBy(operations, folder))
        guard.protectFile(picture, "a picture the script loads");
    refuseOutputsOverInputs(guard, options.keys, options.outputs);
    if (options.front == "window") {
        if (!options.keys.keys.empty() || !options.keys.keysFile.empty())
            throw UsageError("--keys and --keys-file are for --front headless");
        runInWindow(operations, options, folder);
        return;
    }
    const headless::KeyScript keys = loadKeyScript(options.keys);
    runHeadless(keys, options.outputs, [&](pc::Console& console) {
        runConsoleScript(operations, console, folder, options.script);
    });
}

}  // namespace app
