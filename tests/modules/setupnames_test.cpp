// The learner record set-up run headless: the visited topics cleared, insertText(1)
// lowered by 32 codes into insertText(2), the learner texts copied, also on a quit.
#include <gtest/gtest.h>

#include <string>

#include "tests/modules/module_test_support.h"
#include "tests/support/module_harness.h"

namespace course {
namespace {

using testing::blankScreen;
using testing::handedBackAfterQuit;
using testing::ModuleFixture;
using testing::ModuleRun;
using testing::runModule;

// Builds the state that the tests here start from and later compare with. The topics begin at 1,
// so a cleared one shows. Texts 0, 5 and 6 are filled because the module must leave them alone,
// while 2, 3, 4 and 7 to 9 are not set here, since the module is to write them. The name and
// record fields all differ, so a copy that lands in the wrong place fails a check.
ModuleFixture learnerFixture(const std::string& word) {
    ModuleFixture fixture;
    CourseState& state = fixture.state;
    for (int i = 1; i <= 4; ++i) {
        state.topicDone(i) = 1;
    }
    state.insertText(0) = "zero";
    state.insertText(1) = word;
    state.insertText(5) = "five";
    state.insertText(6) = "six";
    state.nameFirst = "Ann";
    state.nameLast = "Lee";
    state.recordFieldA = "Acme Supplies";
    state.recordFieldB = "North region";
    state.recordFieldC = "spring";
    return fixture;
}

// Both texts are std::string because a shifted word can hold code 0, at which a plain C string
// would end.
struct ShiftCase {
    const char* name;
    std::string word;
    std::string shifted;
};

class SetupNamesShift : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(SetupNamesShift, LowersEveryCodeBy32) {
    const ShiftCase& c = GetParam();
    const ModuleRun run = runModule("setupnames", learnerFixture(c.word));
    ASSERT_EQ(run.handedOffTo, "driver");
    EXPECT_EQ(run.state.insertText(2), c.shifted);
    // The shift must write to its own slot and leave the source word as it was.
    EXPECT_EQ(run.state.insertText(1), c.word);
}

// Codes go down by 32 but not below 0: "c" is 99 and becomes 67, "C"; "A" is 65 and becomes 33,
// "!"; code 5 gives 0, not -27. Code 229 must be taken as unsigned to give 197. The expected texts
// with code 0 carry an explicit length, or they would stop before it. The case names become part
// of the test names, so they keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetupNamesShift,
    ::testing::Values(ShiftCase{"lower_case_word", "customer", "CUSTOMER"},
                      ShiftCase{"capital_becomes_a_sign", "Apple", "!PPLE"},
                      ShiftCase{"empty_word", "", ""},
                      ShiftCase{"blank_becomes_code_0", "a b", std::string("A\0B", 3)},
                      ShiftCase{"digit_becomes_control_character", "7", "\x17"},
                      ShiftCase{"code_below_32_becomes_code_0", "a\x05", std::string("A\0", 2)},
                      ShiftCase{"high_code_stays_below_228", "\xE5", "\xC5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SetupNames, ClearsTopicsAndCopiesTheLearnerTexts) {
    ModuleFixture fixture = learnerFixture("customer");
    // A value other than 1 shows that a topic is set to 0 whatever it held, not just switched over
    // from 1.
    fixture.state.topicDone(3) = 7;
    const ModuleRun run = runModule("setupnames", fixture);
    ASSERT_EQ(run.handedOffTo, "driver");
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(run.state.topicDone(i), 0) << "topic " << i;
    }
    EXPECT_EQ(run.state.insertText(3), "Ann Lee");
    EXPECT_EQ(run.state.insertText(4), "spring");
    EXPECT_EQ(run.state.insertText(7), "Acme Supplies");
    EXPECT_EQ(run.state.insertText(8), "North region");
    EXPECT_EQ(run.state.insertText(9), "Ann Lee");
    EXPECT_EQ(run.state.insertText(0), "zero");
    EXPECT_EQ(run.state.insertText(5), "five");
    EXPECT_EQ(run.state.insertText(6), "six");
    EXPECT_EQ(run.state.pauseMode, 0);
    EXPECT_TRUE(blankScreen(run));
}

// The blank between the names is added without looking at the first name, so an empty one gives "
// Lee" with its leading blank in both copies.
TEST(SetupNames, EmptyFirstNameLeavesTheJoiningBlank) {
    ModuleFixture fixture = learnerFixture("customer");
    fixture.state.nameFirst = "";
    const ModuleRun run = runModule("setupnames", fixture);
    EXPECT_EQ(run.state.insertText(9), " Lee");
    EXPECT_EQ(run.state.insertText(3), " Lee");
}

// The results must be in the state even when the run ends at the pause, so moving the preparation
// behind an early return on quit would fail here. The "x" ahead of "Q" must not end the pause,
// since the quit is still expected after it.
TEST(SetupNames, PreparesEverythingAlsoWhenTheLearnerQuitsAtThePause) {
    ModuleFixture fixture = learnerFixture("customer");
    fixture.state.pauseMode = 3;
    fixture.state.promptPos = "2539";
    fixture.state.promptText = "Q to quit";
    fixture.keys = "xQ";
    const ModuleRun run = runModule("setupnames", fixture);
    ASSERT_TRUE(handedBackAfterQuit(run, "2539"));
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(run.state.topicDone(i), 0) << "topic " << i;
    }
    EXPECT_EQ(run.state.insertText(2), "CUSTOMER");
    EXPECT_EQ(run.state.insertText(9), "Ann Lee");
    EXPECT_EQ(run.state.insertText(8), "North region");
}

}  // namespace
}  // namespace course
