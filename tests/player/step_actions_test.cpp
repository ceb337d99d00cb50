// The order of a step's actions, walked from its start to its end for each kind of step:
// a step that starts or a chain a save stopped in, a resumed course, a preview, modules
// handing on, the closing step, and someone else signing in.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "player/step_actions.h"

namespace player::testing {
namespace {

using enum StepAction;

// In the order of StepAction.
constexpr const char* kNames[] = {"Prepare",        "WelcomeBack", "ShowPrompt",     "RunModule",
                                  "ChooseNextStep", "HandOn",      "Save",           "Log",
                                  "ReportSave",     "StepDone",    "ClosingReached", "SomeoneElse"};
static_assert(std::size(kNames) == static_cast<std::size_t>(SomeoneElse) + 1);

struct Walk {
    const char* name;
    // What the step starts with: "starts" (its own module runs first), "welcome" (a
    // resumed course), "preview"; and what the learner and the plan answer on the way:
    // "someone-else" on the welcome-back page, "closing" when the next step is chosen.
    const char* facts;
    const char* handOffs;  // where each module's run hands control: m a module, d the driver
    const char* actions;   // from the step's start to its end
};

void PrintTo(const Walk& walk, std::ostream* out) {
    *out << walk.name;
}

const Walk kWalks[] = {
    {"AStepToTheDriver", "starts", "d",
     "Prepare ShowPrompt RunModule ChooseNextStep Save Log ReportSave StepDone"},
    // Each module of a chain is saved and logged; the prompt is the driver's only at the
    // step's start.
    {"AChain", "starts", "mmd",
     "Prepare ShowPrompt RunModule HandOn Save Log ReportSave RunModule HandOn Save Log "
     "ReportSave RunModule ChooseNextStep Save Log ReportSave StepDone"},
    {"TheClosingStep", "starts closing", "d",
     "Prepare ShowPrompt RunModule ChooseNextStep Save Log ReportSave ClosingReached"},
    // The welcome-back page shows the prompt itself.
    {"AResumedStep", "starts welcome", "d",
     "Prepare WelcomeBack RunModule ChooseNextStep Save Log ReportSave StepDone"},
    // A chain a save stopped in goes on in the module handed to, its fields as saved.
    {"AResumedChain", "welcome", "md",
     "WelcomeBack RunModule HandOn Save Log ReportSave RunModule ChooseNextStep Save Log "
     "ReportSave StepDone"},
    // Nothing runs and nothing is saved for the one who leaves.
    {"SomeoneElseSignsIn", "starts welcome someone-else", "", "Prepare WelcomeBack SomeoneElse"},
    {"SomeoneElseInAChain", "welcome someone-else", "", "WelcomeBack SomeoneElse"},
    {"APreview", "starts preview", "mmd",
     "Prepare ShowPrompt RunModule HandOn RunModule HandOn RunModule ChooseNextStep StepDone"},
    {"APreviewToTheClosing", "starts preview closing", "d",
     "Prepare ShowPrompt RunModule ChooseNextStep ClosingReached"},
};

bool has(const Walk& walk, const std::string& fact) {
    return (" " + std::string(walk.facts) + " ").find(" " + fact + " ") != std::string::npos;
}

// Walks the decision from the step's start, answering each action as the walk says, to
// the action that ends the step.
std::vector<std::string> walk(const Walk& walk) {
    StepStand stand;
    stand.stepStarts = has(walk, "starts");
    stand.welcomeBack = has(walk, "welcome");
    stand.keepRecords = !has(walk, "preview");
    std::string handOffs = walk.handOffs;
    std::vector<std::string> actions;
    while (actions.size() < 100) {
        const StepAction action = nextAction(stand);
        actions.push_back(kNames[static_cast<int>(action)]);
        if (endsStep(action))
            break;
        if (action == WelcomeBack)
            stand.someoneElse = has(walk, "someone-else");
        if (action == RunModule) {
            if (handOffs.empty())
                ADD_FAILURE() << "a module runs past the walk's hand-offs";
            stand.toDriver = handOffs.empty() || handOffs.front() == 'd';
            handOffs.erase(0, 1);
        }
        if (action == ChooseNextStep)
            stand.closingReached = has(walk, "closing");
        stand.done = action;
    }
    return actions;
}

std::string joined(const std::vector<std::string>& actions) {
    std::string text;
    for (const std::string& action : actions)
        text += (text.empty() ? "" : " ") + action;
    return text;
}

class StepActionsTest : public ::testing::TestWithParam<Walk> {};

TEST_P(StepActionsTest, RunsInTheGivenOrderToTheStepsEnd) {
    EXPECT_EQ(joined(walk(GetParam())), GetParam().actions);
}

// What the saved progress and the results log rely on, in every walk: a module's run is
// saved, then logged once, then reported, each only after the next step or the module
// handed to is known (a mistake there saves nothing); a preview keeps no records at all.
TEST_P(StepActionsTest, KeepsEachRunsRecordsInOrderOnceTheHandOffIsFollowed) {
    const std::vector<std::string> actions = walk(GetParam());
    const bool preview = has(GetParam(), "preview");
    std::string records;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (actions[i] == "Save" || actions[i] == "Log" || actions[i] == "ReportSave")
            records += actions[i] + " ";
        if (actions[i] != "RunModule")
            continue;
        ASSERT_LT(i + 1, actions.size());
        EXPECT_TRUE(actions[i + 1] == "ChooseNextStep" || actions[i + 1] == "HandOn") << i;
        if (preview)
            continue;
        ASSERT_LT(i + 4, actions.size());
        EXPECT_EQ(joined({actions.begin() + static_cast<std::ptrdiff_t>(i + 2),
                          actions.begin() + static_cast<std::ptrdiff_t>(i + 5)}),
                  "Save Log ReportSave")
            << "after the run at " << i;
    }
    if (preview) {
        EXPECT_EQ(records, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Walks, StepActionsTest, ::testing::ValuesIn(kWalks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace player::testing
