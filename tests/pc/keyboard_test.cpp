// The keyboard as BASIC's INKEY$ sees it: key texts, the 15-key buffer, the soft
// function keys, and how pollKey and waitKey meet the front end.
#include <gtest/gtest.h>

#include <functional>

#include "pc/console.h"

namespace {

using namespace std::string_literals;

struct NamedKeyCase {
    const char* name;
    // A std::string, not a char pointer, because the extended keys' texts begin with a NUL
    // character, where a C string would end.
    std::string text;
};

// The s suffix keeps the leading NUL: without it "\0;" would convert to an empty string. A digit
// from 0 to 7 written straight after \0 would be read as part of the octal escape. The last two
// entries check that lower-case names are accepted too.
const NamedKeyCase kNamedKeys[] = {
    {"Enter", "\r"},  {"Backspace", "\b"}, {"Esc", "\x1b"},  {"Space", " "},  {"Tab", "\t"},
    {"F1", "\0;"s},   {"F2", "\0<"s},      {"F10", "\0D"s},  {"Up", "\0H"s},  {"Down", "\0P"s},
    {"Left", "\0K"s}, {"Right", "\0M"s},   {"Home", "\0G"s}, {"End", "\0O"s}, {"PgUp", "\0I"s},
    {"PgDn", "\0Q"s}, {"Ins", "\0R"s},     {"Del", "\0S"s},  {"enter", "\r"}, {"pgdn", "\0Q"s},
};

class NamedKeyTest : public testing::TestWithParam<NamedKeyCase> {};

TEST_P(NamedKeyTest, GivesTheTextInkeyGives) {
    EXPECT_EQ(pc::namedKey(GetParam().name), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Keys, NamedKeyTest, testing::ValuesIn(kNamedKeys));

TEST(NamedKeyTest, UnknownNamesGiveNothing) {
    EXPECT_FALSE(pc::namedKey("F11"));
    EXPECT_FALSE(pc::namedKey(""));
    EXPECT_FALSE(pc::namedKey("Enterr"));
}

// Empties the buffer, ending each key with a bar so that the result shows where one key stops and
// the next begins, not just the joined text.
std::string takeAll(pc::Keyboard& keyboard) {
    std::string typed;
    while (auto key = keyboard.take())
        typed += *key + "|";
    return typed;
}

TEST(KeyboardTest, SoftFunctionKeysTypeBasicsTexts) {
    pc::Keyboard keyboard;
    // All ten keys are pressed before any is read. Their texts come to far more than 15 characters
    // and still arrive whole, so the buffer's limit counts presses, not the characters they type.
    for (int n = 1; n <= 10; ++n)
        keyboard.press(pc::functionKey(n));
    EXPECT_EQ(takeAll(keyboard),
              "L|I|S|T| |R|U|N|\r|L|O|A|D|\"|S|A|V|E|\"|C|O|N|T|\r|,|\"|L|P|T|1|:|\"|\r|"
              "T|R|O|N|\r|T|R|O|F|F|\r|K|E|Y| |S|C|R|E|E|N| |0|,|0|,|0|\r|");
}

// Records what the console tells it and types keys when told to.
class ScriptedFrontEnd : public pc::FrontEnd {
  public:
    // Does nothing by default, which suits pollKey. A test of waitKey must replace it with a
    // function that types a key or throws, or nothing ends the wait.
    std::function<void(pc::Console&, bool)> onEmpty = [](pc::Console&, bool) {};
    std::vector<bool> emptyCalls;  // the `blocking` flag of each call
    int timeCalls = 0;

    void timePassed(pc::Console&) override { ++timeCalls; }
    void keyboardEmpty(pc::Console& console, bool blocking) override {
        // Recorded before the callback runs, so a call whose callback throws is still counted.
        emptyCalls.push_back(blocking);
        onEmpty(console, blocking);
    }
};

class ConsoleKeyboardTest : public testing::Test {
  protected:
    // Declared before the console, which is built on a reference to it and so must be destroyed
    // first.
    ScriptedFrontEnd frontEnd;
    pc::Console console{frontEnd};
};

TEST_F(ConsoleKeyboardTest, AClearedFunctionKeyGivesItsTwoCharacterCode) {
    console.clearFunctionKey(2);
    console.keyboard().press(pc::functionKey(2));
    console.keyboard().press(pc::functionKey(3));
    EXPECT_EQ(console.pollKey(), "\0<"s);
    EXPECT_EQ(console.pollKey(), "L");  // F3 still types LOAD"
    EXPECT_EQ(console.keyboard().functionKeyText(2), "");
}

TEST_F(ConsoleKeyboardTest, ClearingAKeyOutsideOneToTenIsRefused) {
    EXPECT_THROW(console.clearFunctionKey(0), pc::ConsoleError);
    EXPECT_THROW(console.clearFunctionKey(11), pc::ConsoleError);
}

TEST_F(ConsoleKeyboardTest, TheBufferHoldsFifteenKeysAndDropsTheRest) {
    const std::string typed = "ABCDEFGHIJKLMNOPQ";
    int accepted = 0;
    // press returns whether the key was taken, which adds 1 or 0: of the 17 letters, A to O count
    // and P and Q are dropped.
    for (const char c : typed)
        accepted += console.keyboard().press(std::string(1, c));
    EXPECT_EQ(accepted, 15);
    std::string read;
    for (std::string key; !(key = console.pollKey()).empty();)
        read += key;
    EXPECT_EQ(read, typed.substr(0, 15));
}

TEST_F(ConsoleKeyboardTest, AWaitingKeyIsReturnedAtOnceWithoutTimePassing) {
    console.keyboard().press("a");
    EXPECT_EQ(console.pollKey(), "a");
    EXPECT_TRUE(frontEnd.emptyCalls.empty());
    EXPECT_EQ(console.clock().now(), 0);
}

TEST_F(ConsoleKeyboardTest, AKeyTypedDuringAnEmptyPollIsForTheNextPoll) {
    frontEnd.onEmpty = [](pc::Console& c, bool) { c.keyboard().press("x"); };
    EXPECT_EQ(console.pollKey(), "");
    EXPECT_EQ(console.clock().now(), pc::kEmptyPollCost);
    EXPECT_EQ(frontEnd.emptyCalls, std::vector<bool>{false});
    EXPECT_EQ(frontEnd.timeCalls, 1);
    EXPECT_EQ(console.pollKey(), "x");
}

TEST_F(ConsoleKeyboardTest, WaitKeyPollsBlockingUntilAKeyComes) {
    int polls = 0;
    frontEnd.onEmpty = [&polls](pc::Console& c, bool) {
        if (++polls == 3)
            c.keyboard().press("\0H"s);
    };
    // The third empty poll is charged as well, since its key arrives only during the call; taking
    // the key then costs nothing more, which leaves three poll costs on the clock.
    EXPECT_EQ(console.waitKey(), "\0H"s);
    EXPECT_EQ(frontEnd.emptyCalls, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(console.clock().now(), 3 * pc::kEmptyPollCost);
}

TEST_F(ConsoleKeyboardTest, InputEndedFromTheFrontEndUnwindsWaitKey) {
    frontEnd.onEmpty = [](pc::Console&, bool) { throw pc::InputEnded("closed"); };
    EXPECT_THROW(console.waitKey(), pc::InputEnded);
}

}  // namespace
