// `course module`: loads the state, opens the course text, runs the module on the
// headless front end and writes the outputs and the state at the hand-off or when the
// keys ran out (exit status 3 then, from main).
#include <algorithm>
#include <iostream>
#include <optional>

#include "app/commands.h"
#include "app/headless_run.h"
#include "app/module_run.h"
#include "app/usage_error.h"
#include "framework/course_error.h"
#include "framework/course_text.h"
#include "framework/pictures.h"
#include "framework/printable_text.h"
#include "framework/state_file.h"
#include "pc/frontend.h"
#include "tools/course_check.h"
#include "tools/output_guard.h"

namespace app {
namespace {

// Finds a module by name in the table it is handed and refuses a request with missing inputs
// before it reads a file. It then loads the state once, runs the module inside the callback given
// to runHeadless, and saves that same state object when the module stops. Inside the callback the
// state is saved first and the result reported second; runHeadless writes the screen and sound
// outputs after the callback ends.
void listModules(std::span<const course::ModuleEntry> table) {
    for (const course::ModuleEntry& entry : table)
        std::cout << entry.name << '\n';
}

// Refuses, before the run, an output that would replace the course text, a picture the
// module loads or the key script. --state-out may name the state file the module starts
// from, to carry one state along from module to module.
void refuseOutputsOverInputs(const ModuleCommandOptions& options,
                             const course::CourseState& state) {
    tools::OutputGuard guard;
    if (!options.textFile.empty())
        guard.protectFile(options.textFile, "the course text");
    tools::StepToCheck step;
    step.module = options.name;
    step.state = state;
    for (const tools::StepPicture& picture : tools::picturesOfStep(step)) {
        try {
            guard.protectFile(course::resolvePictureFile(options.pictureFolder, picture.name),
                              "a picture the module loads");
        } catch (const course::CourseError&) {
            // A name no file can have; the module's own load says what is wrong with it.
        }
    }
    if (!options.keys.keysFile.empty())
        guard.protectFile(options.keys.keysFile, "the key script");
    if (!options.stateOut.empty())
        guard.checkFile(options.stateOut);
    guard.protectFile(options.stateFile, "the course state the module starts from");
    refuseOutputsOverInputs(guard, options.keys, options.outputs);
}

}  // namespace

void runModuleCommand(const ModuleCommandOptions& options,
                      std::span<const course::ModuleEntry> table) {
    if (options.list) {
        listModules(table);
        return;
    }
    if (options.name.empty())
        throw UsageError("expected a module NAME (course module --list names them)");
    const auto found = std::ranges::find_if(
        table, [&](const course::ModuleEntry& entry) { return entry.name == options.name; });
    if (found == table.end()) {
        throw UsageError("there is no module named \"" + options.name +
                         "\" (course module --list names them)");
    }
    const course::ModuleEntry& entry = *found;
    // Everything the module reads is asked for before it starts, not found missing midway.
    if (options.stateFile.empty())
        throw UsageError(options.name + " starts from a course state: give --state FILE");
    if (entry.readsCourseText && options.textFile.empty())
        throw UsageError(options.name + " reads the course text: give --text FILE");
    if (!entry.tables().pictures.empty() && options.pictureFolder.empty()) {
        throw UsageError(options.name +
                         " loads pictures: give --pictures DIR, the folder that holds them");
    }
    course::CourseState state = course::loadStateFile(options.stateFile);
    refuseOutputsOverInputs(options, state);
    std::optional<course::CourseText> openedText;
    if (!options.textFile.empty())
        openedText.emplace(options.textFile);
    course::CourseText noText;
    course::CourseText& courseText = openedText ? *openedText : noText;
    const headless::KeyScript keys = loadKeyScript(options.keys);

    runHeadless(keys, options.outputs, [&](pc::Console& console) {
        course::ModuleContext context{state, console, courseText, options.pictureFolder};
        const ModuleOutcome outcome = runModuleToHandOff(entry, context);
        if (!options.stateOut.empty())
            course::saveStateFile(options.stateOut, state);
        if (outcome.keysRanOut) {
            throw pc::InputEnded("the key script ran out while " + options.name +
                                 " waited for a key");
        }
        std::cout << course::printable(options.name) << " handed off to "
                  << course::printable(outcome.handedOffTo) << '\n';
    });
}

}  // namespace app
