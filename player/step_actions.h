// What the driver does next within one step of the course: a pure decision on where the
// step stands, which CourseDriver::runStep asks again after every action it carries out.
#pragma once

#include <optional>

namespace player {

enum class StepAction {
    Prepare,         // fill the driver's fields for the step's first module
    WelcomeBack,     // the welcome-back page, in place of the page a stopped course left
    ShowPrompt,      // the driver's prompt on the page the step starts on
    RunModule,       // the module, to its hand-off
    ChooseNextStep,  // control is back with the driver: where the course goes next
    HandOn,          // the hand-off names a module: it runs next, within the step
    Save,            // the learner's progress, as it stands after the hand-off
    Log,             // the results log's line for the module that ran
    ReportSave,      // a front end whose saves go further learns of the save (onSaved)
    // The step is over:
    StepDone,        // the next step runs
    ClosingReached,  // the closing step has handed back
    SomeoneElse,     // someone else signs in on the welcome-back page
};

// Where a step stands: what the driver found at its start, and what its actions so far
// came to.
struct StepStand {
    std::optional<StepAction> done;  // the action carried out last; none at the start
    bool stepStarts = false;         // the step's own module runs first, not a saved chain
    bool welcomeBack = false;        // a resumed course: the welcome-back page comes first
    bool keepRecords = true;         // false in a preview: nothing saved, nothing logged
    bool someoneElse = false;        // N was chosen on the welcome-back page
    bool toDriver = false;           // the module that ran handed control to the driver
    bool closingReached = false;     // ... after the closing step
};

// In this order: a step that starts is prepared; a resumed course shows its welcome-back
// page (in place of the driver's prompt); the module runs; the driver chooses the next
// step or takes the module handed to, so that a mistake there saves nothing; then the
// progress is saved, the module's line is logged and the save is reported; then the
// module handed to runs, or the step is over.
StepAction nextAction(const StepStand& stand);

// Whether `action` ends the step rather than being one to carry out.
bool endsStep(StepAction action);

}  // namespace player
