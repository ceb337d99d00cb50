// `course console SCRIPT`: runs a console script on the headless front end and writes
// the outputs asked for, so an author can preview a layout without the window.
#include <fstream>
#include <memory>
#include <sstream>

#include "app/commands.h"
#include "app/console_script.h"
#include "app/headless_run.h"
#include "framework/course_error.h"

namespace {

struct ConsoleCommandOptions {
    std::string script;
    KeyOptions keys;
    headless::OutputFiles outputs;
};

std::string readScript(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw course::CourseError("console script " + file + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void runConsoleCommand(const ConsoleCommandOptions& options) {
    // Everything is read and checked before the first operation runs.
    const std::vector<ScriptOperation> operations =
        parseConsoleScript(readScript(options.script), options.script);
    const headless::KeyScript keys = loadKeyScript(options.keys);
    const std::filesystem::path folder = std::filesystem::path(options.script).parent_path();
    runHeadless(keys, options.outputs, [&](pc::Console& console) {
        runConsoleScript(operations, console, folder, options.script);
    });
}

}  // namespace

void addConsoleCommand(CLI::App& app) {
    auto options = std::make_shared<ConsoleCommandOptions>();
    CLI::App* command = app.add_subcommand(
        "console", "Run a script of console operations headless and write what it showed");
    command->add_option("SCRIPT", options->script, "Console script, one operation a line")
        ->required();
    addKeyOptions(*command, options->keys);
    addOutputOptions(*command, options->outputs);
    command->callback([options] { runConsoleCommand(*options); });
}
