// The letter answer field: its editing rules as a table, and each of its three users'
// settings run headless with scripted keys (what is shown, returned, beeped and kept).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/answer_field.h"
#include "pc/console.h"
#include "pc/frontend.h"
#include "pc/keyboard.h"
#include "tests/framework/test_module.h"

namespace course {
namespace {

using testing::ModuleFixture;
using testing::ModuleRun;
using testing::runSteps;
using testing::TestModule;

TEST(AnswerRules, RefuseAndAcceptInTheOriginalOrder) {
    using enum AnswerAction;
    const AnswerSettings custplan = custplanAnswerSettings();
    const AnswerSettings letterquiz = letterquizAnswerSettings("ABC");
    const AnswerSettings bcfquiz = bcfquizAnswerSettings();
    const std::string f1 = pc::extendedKey(pc::kF1ScanCode);
    const struct {
        const char* name;
        const AnswerSettings& settings;
        std::string answer;
        std::string key;
        int column;
        AnswerVerdict verdict;
    } cases[] = {
        {"backspace on empty does nothing", custplan, "", "\b", 10, {Ignore}},
        {"backspace takes a letter back", bcfquiz, "AB", "\b", 12, {TakeBack}},
        {"enter on empty beeps", letterquiz, "", "\r", 37, {Beep}},
        {"enter hands a letter in", custplan, "B", "\r", 11, {HandIn}},
        {"custplan ignores a digit silently", custplan, "", "1", 10, {Ignore}},
        {"custplan ignores a function key silently", custplan, "", f1, 10, {Ignore}},
        {"custplan beeps at any key once full", custplan, "B", "1", 11, {Beep}},
        {"custplan redraws after the full refusal", custplan, "B", "C", 11, {Beep, true}},
        {"letterquiz beeps at a letter it lacks", letterquiz, "", "D", 37, {Beep}},
        {"letterquiz keeps polling after the full refusal",
         letterquiz,
         "A",
         "B",
         38,
         {Beep, false}},
        {"letterquiz refuses right of column 37", letterquiz, "", "A", 38, {Beep}},
        {"letterquiz takes a letter at column 37", letterquiz, "", "A", 37, {Accept}},
        {"bcfquiz beeps at G", bcfquiz, "", "G", 15, {Beep}},
        {"bcfquiz beeps at a repeat", bcfquiz, "A", "A", 16, {Beep}},
        {"bcfquiz takes a sixth letter", bcfquiz, "ABCDE", "F", 20, {Accept}},
        {"bcfquiz refuses a seventh key as full", bcfquiz, "ABCDEF", "Q", 21, {Beep, true}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(judgeAnswerKey(c.settings, c.answer, c.key, c.column), c.verdict) << c.name;
    }
}

enum class User { Custplan, Letterquiz, Bcfquiz };

AnswerSettings settingsOf(User user) {
    switch (user) {
        case User::Custplan:
            return custplanAnswerSettings();
        case User::Letterquiz:
            return letterquizAnswerSettings("ABC");
        case User::Bcfquiz:
            break;
    }
    return bcfquizAnswerSettings();
}

struct FieldCase {
    const char* name;
    User user;
    int column;
    const char* keys;
    const char* answer;  // nullptr: the keys run out before Enter
    int beeps;
    int lastKeyCode;
};

constexpr int kRow = 5;

class AnswerField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(AnswerField, ReturnsTheCapitalsTypedAndBeepsAtRefusedKeys) {
    const FieldCase& c = GetParam();
    ModuleFixture fixture;
    fixture.keys = c.keys;
    const ModuleRun run = runSteps(
        [&c](TestModule& m) {
            // As custplan does, so that function keys type their own codes.
            for (int n = 1; n <= 8; ++n)
                m.console().clearFunctionKey(n);
            m.moveCursor(kRow, c.column);
            m.state.answerKey = m.readAnswer(settingsOf(c.user));
            m.state.textLast = m.console().cursorColumn();
            m.handOff(m.state.nextProgram);
        },
        fixture);
    EXPECT_EQ(run.tones.size(), static_cast<std::size_t>(c.beeps));
    EXPECT_EQ(run.state.lastKeyCode, c.lastKeyCode);
    if (c.answer == nullptr) {
        EXPECT_TRUE(run.keysRanOut);
        return;
    }
    ASSERT_EQ(run.handedOffTo, "driver");
    const std::string answer = c.answer;
    EXPECT_EQ(run.state.answerKey, answer);
    // The letters, then one blank where the mark stood, and the cursor right of it.
    EXPECT_EQ(run.screenText[kRow - 1], std::string(c.column - 1, ' ') + answer);
    EXPECT_EQ(run.character(kRow, c.column + static_cast<int>(answer.size())), ' ');
    EXPECT_EQ(run.state.textLast, c.column + static_cast<int>(answer.size()) + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Users, AnswerField,
    ::testing::Values(FieldCase{"custplan_ignores_others_while_empty", User::Custplan, 10,
                                "1,{F1}b{Enter}", "B", 0, 13},
                      FieldCase{"custplan_beeps_at_a_digit_after_the_letter", User::Custplan, 10,
                                "b1{F2}{Enter}", "B", 2, 13},
                      FieldCase{"enter_first_beeps_and_keeps_the_field", User::Custplan, 10,
                                "{Enter}a{Enter}", "A", 1, 13},
                      FieldCase{"lower_case_b_keeps_code_66", User::Custplan, 10, "b", nullptr, 0,
                                66},
                      FieldCase{"custplan_drains_type_ahead", User::Custplan, 10,
                                "{ahead}x{/ahead}c{Enter}", "C", 0, 13},
                      FieldCase{"backspace_then_a_new_letter", User::Custplan, 10,
                                "a{Backspace}{Backspace}c{Enter}", "C", 0, 13},
                      FieldCase{"letterquiz_beeps_at_a_letter_it_lacks_and_a_second",
                                User::Letterquiz, 37, "da{Enter}", "A", 1, 13},
                      FieldCase{"letterquiz_beeps_at_any_second_letter", User::Letterquiz, 37,
                                "ab{Enter}", "A", 1, 13},
                      FieldCase{"letterquiz_refuses_right_of_its_column", User::Letterquiz, 38,
                                "a{Enter}", nullptr, 2, 13},
                      FieldCase{"bcfquiz_six_letters_any_order", User::Bcfquiz, 15,
                                "gAafedcb{Enter}", "AFEDCB", 2, 13},
                      FieldCase{"bcfquiz_full_refuses_more", User::Bcfquiz, 15, "abcdefa{Enter}",
                                "ABCDEF", 1, 13},
                      FieldCase{"bcfquiz_keeps_type_ahead", User::Bcfquiz, 15,
                                "{ahead}e{/ahead}{Enter}", "E", 0, 13}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnswerField, BackspaceBlanksTheLetterAndTheMarkAndBlinksOnTheFreedColumn) {
    ModuleFixture fixture;
    fixture.keys = "a{Backspace}";
    const ModuleRun run = runSteps(
        [](TestModule& m) {
            m.moveCursor(kRow, 10);
            m.readAnswer(custplanAnswerSettings());
        },
        fixture);
    ASSERT_TRUE(run.keysRanOut);
    EXPECT_EQ(run.character(kRow, 11), ' ');
    // The mark blinks on column 10: underscore or blank, never the letter.
    EXPECT_TRUE(run.character(kRow, 10) == '_' || run.character(kRow, 10) == ' ');
    EXPECT_EQ(run.state.lastKeyCode, 8);
}

TEST(AnswerField, TheMarkBlinksEveryFiftyEmptyPolls) {
    // 50 empty polls take a quarter second of virtual time: the mark shows right after a
    // draw, and half a blink later it has turned into a blank.
    const auto markAfter = [](int waitMs) {
        ModuleFixture fixture;
        fixture.keys = "{wait " + std::to_string(waitMs) + "}x";
        const ModuleRun run = runSteps(
            [](TestModule& m) {
                m.moveCursor(kRow, 10);
                m.readAnswer(bcfquizAnswerSettings());
            },
            fixture);
        return run.character(kRow, 10);
    };
    EXPECT_NE(markAfter(100), markAfter(350));
}

// Types each key once the program has found the keyboard empty a given number of times
// since the key before, so a key can be made to arrive on an exact poll of a series; and
// notes what one cell shows at every empty poll after the last key.
class PollCountingKeys : public pc::FrontEnd {
  public:
    PollCountingKeys(std::vector<std::pair<int, std::string>> keys, int row, int column)
        : keys_(std::move(keys)), row_(row), column_(column) {}

    void timePassed(pc::Console&) override {}
    void keyboardEmpty(pc::Console& console, bool) override {
        ++emptyPolls_;
        if (next_ < keys_.size()) {
            if (emptyPolls_ == keys_[next_].first) {
                console.keyboard().press(keys_[next_++].second);
                emptyPolls_ = 0;
            }
            return;
        }
        shownAfterKeys.insert(console.adapter().cell(row_ - 1, column_ - 1).character);
        if (emptyPolls_ == kPollsWatched)
            throw pc::InputEnded("watched long enough");
    }

    std::set<std::uint8_t> shownAfterKeys;

  private:
    static constexpr int kPollsWatched = 400;
    std::vector<std::pair<int, std::string>> keys_;
    std::size_t next_ = 0;
    int emptyPolls_ = 0;
    int row_;
    int column_;
};

TEST(AnswerField, TheMarkKeepsBlinkingAfterAFullAnswerRefusesAKey) {
    // The letter quiz goes on with its series of 50 polls after refusing a second letter;
    // whichever poll of the series the refused key comes on, the mark goes on blinking.
    // A key typed when the program found the keyboard empty n times comes on poll n + 1.
    for (const int refusedOnPoll : {2, 25, 49, 50}) {
        PollCountingKeys keys({{3, "a"}, {refusedOnPoll - 1, "b"}}, kRow, 11);
        pc::Console console(keys);
        CourseState state;
        console.moveCursor(kRow, 10);
        EXPECT_THROW(readAnswer(console, state, letterquizAnswerSettings("AB")), pc::InputEnded);
        EXPECT_EQ(keys.shownAfterKeys, (std::set<std::uint8_t>{'_', ' '}))
            << "refused key on poll " << refusedOnPoll;
    }
}

}  // namespace
}  // namespace course
