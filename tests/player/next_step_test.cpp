// Where the course goes after a step, by the outputs its module left: quitting, the
// topic chosen, the quiz result, or the step's next; the course ends after the closing.
#include <gtest/gtest.h>

#include "framework/course_error.h"
#include "player/next_step.h"
#include "tests/player/course_package.h"

namespace player::testing {
namespace {

struct Decision {
    const char* step;
    int quitRequested;
    int selectedTopic;
    int quizResult;
    const char* next;  // "" when the course ends
    bool leftLesson;
};

const Decision kDecisions[] = {
    {"signon", 0, 0, 0, "setup", false},    // the following step
    {"lesson2", 0, 0, 0, "menu", false},    // its next
    {"lesson", -1, 0, 0, "menu", true},     // Q leaves the lesson for the menu
    {"quiz", -1, 0, 1, "menu", true},       // quitting comes before the quiz result
    {"menu", 0, 1, 0, "lesson", false},     // by selectedTopic
    {"menu", 0, 2, 0, "quiz", false},       //
    {"menu", 0, 5, 0, "closing", false},    // C
    {"menu", -1, 2, 0, "menu", true},       // a quit at the menu's pause: the menu again
    {"menu", 0, 0, 0, "lesson", false},     // no topic chosen: the following step
    {"quiz", 0, 0, 1, "lesson", false},     // by quizResult
    {"quiz", 0, 0, 2, "menu", false},       //
    {"quiz", 0, 0, 0, "closing", false},    // no result: the following step
    {"lesson", 0, 1, 2, "lesson2", false},  // outputs without a table do not count
    {"closing", 0, 0, 0, "", false},        // the course ends
    {"closing", -1, 5, 0, "", false},       //
};

class NextStepTest : public ::testing::TestWithParam<Decision> {};

TEST_P(NextStepTest, FollowsTheRulesInOrder) {
    CoursePackage package;
    const CoursePlan plan = package.readPlan(kPlan);
    const Decision& decision = GetParam();
    course::CourseState state;
    state.quitRequested = decision.quitRequested;
    state.selectedTopic = decision.selectedTopic;
    state.quizResult = decision.quizResult;
    const NextStep next = nextStepAfter(plan, plan.step(decision.step), state);
    EXPECT_EQ(next.step, decision.next);
    EXPECT_EQ(next.leftLesson, decision.leftLesson);
}

INSTANTIATE_TEST_SUITE_P(Decisions, NextStepTest, ::testing::ValuesIn(kDecisions));

TEST(NextStep, CWithoutATopicEntryLeadsToTheClosingStepAndAnUnlistedTopicIsAnError) {
    CoursePackage package;
    std::string text = kPlan;
    text.replace(text.find(", 5 = \"closing\""), 15, "");
    const CoursePlan plan = package.readPlan(text);
    course::CourseState state;
    state.selectedTopic = 5;
    EXPECT_EQ(nextStepAfter(plan, plan.step("menu"), state).step, "closing");
    state.selectedTopic = 3;
    EXPECT_THROW(nextStepAfter(plan, plan.step("menu"), state), course::CourseError);
    state.selectedTopic = 0;
    state.quizResult = 3;
    EXPECT_THROW(nextStepAfter(plan, plan.step("quiz"), state), course::CourseError);
}

}  // namespace
}  // namespace player::testing
