// The order of a step's actions: the saved progress never lags behind the results log,
// and a module's run is logged once.
#include "player/step_actions.h"

namespace player {
namespace {

// Once the records of a hand-off are kept: the module handed to, or the step's end.
StepAction afterRecords(const StepStand& stand) {
    if (stand.closingReached)
        return StepAction::ClosingReached;
    return stand.toDriver ? StepAction::StepDone : StepAction::RunModule;
}

}  // namespace

StepAction nextAction(const StepStand& stand) {
    if (!stand.done) {
        if (stand.stepStarts)
            return StepAction::Prepare;
        return stand.welcomeBack ? StepAction::WelcomeBack : StepAction::RunModule;
    }
    switch (*stand.done) {
        case StepAction::Prepare:
            return stand.welcomeBack ? StepAction::WelcomeBack : StepAction::ShowPrompt;
        case StepAction::WelcomeBack:
            return stand.someoneElse ? StepAction::SomeoneElse : StepAction::RunModule;
        case StepAction::ShowPrompt:
            return StepAction::RunModule;
        case StepAction::RunModule:
            return stand.toDriver ? StepAction::ChooseNextStep : StepAction::HandOn;
        case StepAction::ChooseNextStep:
        case StepAction::HandOn:
            return stand.keepRecords ? StepAction::Save : afterRecords(stand);
        case StepAction::Save:
            return StepAction::Log;
        case StepAction::Log:
            return StepAction::ReportSave;
        case StepAction::ReportSave:
            return afterRecords(stand);
        case StepAction::StepDone:
        case StepAction::ClosingReached:
        case StepAction::SomeoneElse:
            break;
    }
    // A step that is over stays over.
    return *stand.done;
}

bool endsStep(StepAction action) {
    return action == StepAction::StepDone || action == StepAction::ClosingReached ||
           action == StepAction::SomeoneElse;
}

}  // namespace player
