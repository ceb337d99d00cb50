// The topic menu run headless: its frame, logo and menu text, the visited topics in colour
// 1, the choice with type-ahead discarded and wrong keys beeped, and what the driver reads.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>

#include "modules/registry_checks.h"
#include "tests/modules/module_test_support.h"
#include "tests/support/module_harness.h"

namespace course::topicmenu_test {
namespace {

using testing::blankScreen;
using testing::handedBackAfterQuit;
using testing::inkColours;
using testing::ModuleFixture;
using testing::ModuleRun;
using testing::row;
using testing::runModule;

constexpr int kLogoColour = 2;
constexpr int kBackground = 1;
// Screen rows of topics 1 to 4. They fall on the introduction's own topic lines, since its first
// record stands on row 8 and its fourth on row 11.
constexpr std::array<int, 4> kTopicRows{11, 13, 15, 17};
constexpr std::array<const char*, 4> kTopicLines{
    "1. Identify customer characteristics", "2. Determine customer objectives",
    "3. Determine a customer's situation", "4. Identify features and benefits"};

// Title records show characters 10 to 20; the introduction shows characters 1 to 37 and
// has course text of its own on the topic rows, which the module's lines overwrite.
ModuleFixture menuFixture(const std::string& keys) {
    // Records 1 to 3 are the title and 4 to 14 the introduction, each closed by a record that
    // starts with ">". The last record must stay unread on the screen, or the second marker was
    // missed.
    ModuleFixture fixture;
    fixture.records = {
        "123456789Topic Menu!XXXX",
        "123456789Second row!XXXX",
        ">  title end",
        "Choose the next part of the course.",
        "",
        "0123456789012345678901234567890123456789",
        " course text topic one",
        "",
        " course text topic two",
        "",
        " course text topic three",
        "",
        " course text topic four",
        ">  introduction end",
        "record after the menu",
    };
    // Sixteen by eight pixels, so with its corner at (4, 1) the logo ends at (19, 8), the last
    // logo pixel the frame test looks at.
    fixture.pictures["LOGO.SCR"] = testing::solidPictureFile(16, 8, kLogoColour);
    CourseState& state = fixture.state;
    state.textFirst = 1;
    state.colourTable(19) = kBackground;
    state.nameFirst = "Ann";
    state.nameLast = "Lee";
    // Every pause part holds a bit of its own, so a pause that reads one shows.
    state.pausePartA = 1;
    state.pausePartB = 2;
    state.pausePartC = 4;
    state.pausePartD = 8;
    state.pausePartE = 16;
    state.promptPos = "2539";
    fixture.keys = keys;
    return fixture;
}

TEST(TopicMenu, DrawsFrameLogoTitleAndIntroductionWithoutTheMarkers) {
    // With no keys the run stops where the choice is asked, with the whole menu drawn.
    const ModuleRun run = runModule("topicmenu", menuFixture(""));
    ASSERT_TRUE(run.keysRanOut);
    ASSERT_EQ(run.screenMode, 1);

    EXPECT_EQ(row(run, 4), std::string(13, ' ') + "Topic Menu!");
    EXPECT_EQ(row(run, 5), std::string(13, ' ') + "Second row!");
    EXPECT_EQ(row(run, 6), "");
    EXPECT_EQ(row(run, 8), "   Choose the next part of the course.");
    // The record has 40 digits; characters 1 to 37 end in a 6 and fill columns 4 to 40.
    EXPECT_EQ(row(run, 10), "   0123456789012345678901234567890123456");
    // No topic is done here, so the course text stays on the topic rows; the module's own line
    // replaces it for a topic that is done.
    EXPECT_EQ(row(run, 11), "    course text topic one");
    EXPECT_EQ(row(run, 17), "    course text topic four");
    // The closing marker would have landed on this row, so it must be blank.
    EXPECT_EQ(row(run, 18), "");
    EXPECT_EQ(row(run, 25), std::string(18, ' ') + "Type 1,2,3,4 or C -");

    // The double rule along the top and down the left edge, the logo over its corner.
    constexpr std::array<std::pair<int, int>, 4> kRulePoints{
        {{100, 10}, {319, 12}, {10, 150}, {12, 199}}};
    for (const auto& [x, y] : kRulePoints) {
        EXPECT_EQ(run.pixel(x, y), 3) << x << "," << y;
    }
    // The gap between the two lines of the rule, at heights 10 and 12.
    EXPECT_EQ(run.pixel(100, 11), 0);
    EXPECT_EQ(run.pixel(4, 1), kLogoColour);
    EXPECT_EQ(run.pixel(19, 8), kLogoColour);
    EXPECT_EQ(run.pixel(20, 8), 0);
    EXPECT_EQ(inkColours(run, 8, 4), std::set<int>{3});
}

struct ChoiceCase {
    const char* name;
    // Values of topicDone for topics 1 to 4 before the run, at indexes 0 to 3.
    std::array<int, 4> doneBefore;
    const char* keys;
    int selectedTopic;
    std::array<int, 4> doneAfter;
    const char* echo;
};

class TopicMenuChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(TopicMenuChoice, MarksVisitedTopicsAndReportsTheChoice) {
    const ChoiceCase& c = GetParam();
    ModuleFixture fixture = menuFixture(c.keys);
    for (int i = 1; i <= 4; ++i) {
        fixture.state.topicDone(i) = c.doneBefore.at(i - 1);
    }
    const ModuleRun run = runModule("topicmenu", fixture);
    ASSERT_EQ(run.handedOffTo, "driver");

    EXPECT_EQ(run.state.selectedTopic, c.selectedTopic);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(run.state.topicDone(i), c.doneAfter.at(i - 1)) << "topic " << i;
        const int r = kTopicRows.at(i - 1);
        // The screen is checked against the marks after the choice, so the topic just chosen must
        // already have its line in colour 1 when the driver takes over. Topics not done are
        // checked for colour 3 alone.
        if (c.doneAfter.at(i - 1) == 1) {
            EXPECT_EQ(row(run, r), std::string("    ") + kTopicLines.at(i - 1));
            EXPECT_EQ(inkColours(run, r, 5), std::set<int>{1}) << "topic " << i;
        } else {
            EXPECT_EQ(inkColours(run, r, 5), std::set<int>{3}) << "topic " << i;
        }
    }
    EXPECT_EQ(row(run, 25), std::string(18, ' ') + "Type 1,2,3,4 or C - " + c.echo);
    EXPECT_EQ(run.tones.size(), 0u);
    // Every pause part is non-zero in the fixture, so 0 shows that the module sets up no pause for
    // the next module.
    EXPECT_EQ(run.state.pauseMode, 0);
    EXPECT_EQ(run.state.pauseMode, course::checksOf("topicmenu").pauseModeLeft(fixture.state));
    EXPECT_EQ(run.state.promptPos, "0");
    // The first and last name joined by a space, left in insert text 9.
    EXPECT_EQ(run.state.insertText(9), "Ann Lee");
    EXPECT_EQ(run.state.textColourCell, 3);
}

// Closing reports 5 and marks no topic. In the third case the values 2 and -1 are neither drawn as
// visited nor changed, while the chosen topic 4 goes from 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, TopicMenuChoice,
    ::testing::Values(
        ChoiceCase{"first_visit", {0, 0, 0, 0}, "2", 2, {0, 1, 0, 0}, "2"},
        ChoiceCase{"all_four_done_choose_again", {1, 1, 1, 1}, "3", 3, {1, 1, 1, 1}, "3"},
        ChoiceCase{"only_value_one_counts_as_done", {2, -1, 1, 0}, "4", 4, {2, -1, 1, 1}, "4"},
        ChoiceCase{"closing_leaves_topics_alone", {1, 0, 1, 0}, "C", 5, {1, 0, 1, 0}, "C"},
        ChoiceCase{"lower_case_c_echoed_as_capital", {0, 0, 0, 0}, "c", 5, {0, 0, 0, 0}, "C"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TopicMenu, RefusesOtherKeysWithABeepAndShowsNothingForThem) {
    // Five keys are refused, each with one tone: 5, x, Enter, the up arrow and Q, which does not
    // quit here. The 1 that follows is accepted silently.
    const ModuleRun run = runModule("topicmenu", menuFixture("5x{Enter}{Up}Q1"));
    ASSERT_EQ(run.handedOffTo, "driver");
    EXPECT_EQ(run.tones.size(), 5u);
    EXPECT_EQ(run.state.selectedTopic, 1);
    EXPECT_EQ(row(run, 25), std::string(18, ' ') + "Type 1,2,3,4 or C - 1");
}

TEST(TopicMenu, DiscardsKeysTypedBeforeTheChoiceIsAsked) {
    // The 2 would have chosen topic 2 and the x would have beeped, so topic 3 without a tone
    // proves that both were dropped.
    const ModuleRun run = runModule("topicmenu", menuFixture("{ahead}2x{/ahead}3"));
    ASSERT_EQ(run.handedOffTo, "driver");
    EXPECT_EQ(run.state.selectedTopic, 3);
    EXPECT_EQ(run.state.topicDone(2), 0);
    EXPECT_EQ(run.state.topicDone(3), 1);
    EXPECT_EQ(run.tones.size(), 0u);
}

TEST(TopicMenu, QuitAtThePauseDrawsNothingAndKeepsTheResults) {
    ModuleFixture fixture = menuFixture("Q");
    // Makes the module pause on entry, where Q quits. The values set below stand for earlier
    // results, which an early quit must leave alone.
    fixture.state.pauseMode = 3;
    fixture.state.promptText = "Press SPACE";
    fixture.state.selectedTopic = 2;
    fixture.state.insertText(9) = "earlier text";
    const ModuleRun run = runModule("topicmenu", fixture);
    ASSERT_TRUE(handedBackAfterQuit(run, "2539"));
    EXPECT_EQ(run.state.selectedTopic, 2);
    EXPECT_EQ(run.state.insertText(9), "earlier text");
    EXPECT_NE(run.screenMode, 1);
    EXPECT_TRUE(blankScreen(run));
}

}  // namespace
}  // namespace course::topicmenu_test
