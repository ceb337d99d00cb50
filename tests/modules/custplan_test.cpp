// Customer planning run headless: the drawn screen, the eight items answered by scripted
// keys with their tries and messages, and the state left for the next page.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "framework/course_error.h"
#include "modules/registry_checks.h"
#include "pc/console.h"
#include "pc/timing.h"
#include "tests/modules/module_test_support.h"
#include "tests/modules/row_observer.h"
#include "tests/support/module_harness.h"

namespace course::custplan_test {
namespace {

using testing::attr;
using testing::beepCount;
using testing::blankScreen;
using testing::handedBackAfterQuit;
using testing::ModuleFixture;
using testing::ModuleRun;
using testing::runModule;
using testing::textAt;

// Not 1, so that a module counting from the first record of the file instead of from textFirst
// would show the "before" lines.
constexpr int kTextFirst = 3;
// The four values differ from each other, so an attribute on screen tells which entry of the
// colour table was used.
constexpr int kBorder = 1;   // colourTable(1)
constexpr int kHeading = 2;  // colourTable(3)
constexpr int kPlain = 7;    // colourTable(7)
constexpr int kAsked = 14;   // colourTable(15)

// Places on screen, counted from 1. The record starts at column, its four-character blank at
// blankColumn, and the letter goes to answerColumn inside that blank: the third place for item 1
// (28 to 31, letter at 30), the second for the others.
struct Item {
    int row;
    int column;
    int answerColumn;
    int blankColumn;
    char key;
};
constexpr std::array<Item, 8> kItems{{{7, 1, 30, 28, 'C'},
                                      {8, 1, 28, 27, 'D'},
                                      {9, 1, 19, 18, 'E'},
                                      {7, 40, 68, 67, 'G'},
                                      {8, 40, 56, 55, 'B'},
                                      {9, 40, 60, 59, 'A'},
                                      {10, 40, 74, 73, 'F'},
                                      {11, 40, 62, 61, 'G'}}};

// An item's record: its number, then dots where the blank will be drawn over it.
std::string itemRecord(int q) {
    // Replacing four characters by four keeps the record at 40. For item 1 the dots start at
    // offset 28 - 1 = 27. In short distances, as for item 3 (offset 17), they overwrite the end of
    // the text, which is why the tests compare with this function and not with a plain string.
    const Item& item = kItems.at(q - 1);
    std::string record = "Item " + std::to_string(q) + " characteristic";
    record.resize(40, ' ');
    record.replace(static_cast<std::size_t>(item.blankColumn - item.column), 4, "....");
    record[39] = static_cast<char>('a' + q - 1);
    return record;
}

std::string lineRecord(const std::string& text) {
    // Dashes instead of blanks fill the record, so a test can see how much of it was drawn and
    // which part was covered later.
    std::string record = text;
    record.resize(40, '-');
    return record;
}

// Records from textFirst: two unused ones, items 1 to 8, a plain line, five lines of
// categories, the left choices and `rightChoices` records for the right-hand block.
ModuleFixture planFixture(int rightChoices) {
    // The module finds its lines by their distance from textFirst: items 1 to 8 at 2 to 9, the
    // plain line at 10, the categories at 11 to 13, the left choices at 14 to 18 and the right
    // choices from 19 on. Adding or removing a record here moves everything after it.
    ModuleFixture fixture;
    fixture.records.assign(kTextFirst - 1, lineRecord("before"));
    fixture.records.push_back(lineRecord("unused 0"));
    fixture.records.push_back(lineRecord("unused 1"));
    for (int q = 1; q <= 8; ++q) {
        fixture.records.push_back(itemRecord(q));
    }
    fixture.records.push_back(lineRecord("plain line row 12"));
    fixture.records.push_back(lineRecord("Category row 14 left"));
    fixture.records.push_back(lineRecord("Category row 14 right"));
    fixture.records.push_back(lineRecord("Category row 15 left"));
    for (int n = 0; n < 5; ++n) {
        fixture.records.push_back(lineRecord("Choice left " + std::to_string(n + 1)));
    }
    for (int n = 0; n < rightChoices; ++n) {
        fixture.records.push_back(lineRecord("Choice right " + std::to_string(n + 1)));
    }
    fixture.records.push_back(lineRecord("after"));

    CourseState& state = fixture.state;
    state.textFirst = kTextFirst;
    // The last left choice is at distance 18, so with rightChoices = 0 the range ends there and
    // the right-hand block is empty; each further record lengthens that block by one row.
    state.textLast = kTextFirst + 18 + rightChoices;
    state.colourTable(1) = kBorder;
    state.colourTable(3) = kHeading;
    state.colourTable(7) = kPlain;
    state.colourTable(15) = kAsked;
    state.pausePartA = 16;
    state.pausePartB = 32;
    state.pausePartE = 1;
    // The parts custplan does not read hold bits of their own, so a pause that reads one shows.
    state.pausePartC = 2;
    state.pausePartD = 4;
    state.pauseMode = 0;
    state.promptPos = "2539";
    return fixture;
}

// One letter and {Enter} for each item, in the order of kItems. G occurs twice, for items 4 and 8.
const std::string kAllRight = "C{Enter}D{Enter}E{Enter}G{Enter}B{Enter}A{Enter}F{Enter}G{Enter}";

// Keys for item 1, then the right answers for items 2 to 8.
std::string withFirstItem(const std::string& firstItemKeys) {
    // Cuts off the first answer by its length in script notation, so kAllRight must go on
    // beginning with exactly "C{Enter}".
    return firstItemKeys + kAllRight.substr(std::string("C{Enter}").size());
}

TEST(CustPlan, DrawsTitleBandHeadingsLinesAndBlanksBeforeTheFirstAnswer) {
    // No keys are scripted: the run ends where item 1 waits for its answer, with the full page
    // drawn and nothing settled.
    ModuleFixture fixture = planFixture(2);
    const ModuleRun run = runModule("custplan", fixture);
    ASSERT_TRUE(run.keysRanOut);
    EXPECT_EQ(run.textWidth, 80);

    for (int column = 1; column <= 80; ++column) {
        EXPECT_EQ(run.character(1, column), ' ');
        EXPECT_EQ(run.attribute(1, column), attr(kBorder, kHeading));
        EXPECT_EQ(run.attribute(3, column), attr(kBorder, kHeading));
    }
    // The pieces of the title row add up to the full width: 1 + 13 + 2 + 49 + 2 + 12 = 79, and the
    // full block checked below takes column 80.
    EXPECT_EQ(textAt(run, 2, 1, 1), " ");
    EXPECT_EQ(textAt(run, 2, 2, 13), std::string(13, '\xDD'));
    EXPECT_EQ(textAt(run, 2, 15, 2), "  ");
    EXPECT_EQ(textAt(run, 2, 17, 49), "C  U  S  T  O  M  E  R     P  L  A  N  N  I  N  G");
    EXPECT_EQ(textAt(run, 2, 66, 2), "  ");
    EXPECT_EQ(textAt(run, 2, 68, 12), std::string(12, '\xDE'));
    EXPECT_EQ(run.attribute(2, 2), attr(0, kHeading));
    EXPECT_EQ(run.attribute(2, 17), attr(kAsked, kHeading));
    EXPECT_EQ(run.attribute(2, 79), attr(0, kHeading));
    // The full block at the end of the title row replaces the last half block.
    EXPECT_EQ(run.character(2, 80), 0xDB);
    EXPECT_EQ(run.attribute(2, 80), attr(kHeading, 0));
    EXPECT_EQ(run.character(4, 1), 0xDB);
    EXPECT_EQ(run.attribute(4, 1), attr(0, kBorder));

    EXPECT_EQ(textAt(run, 5, 5, 24), "CUSTOMER CHARACTERISTICS");
    EXPECT_EQ(textAt(run, 5, 51, 17), "SITUATION FACTORS");
    EXPECT_EQ(run.attribute(5, 51), attr(kHeading, 0));

    // Item 1 is being asked: its record is written over its blank in the asking colour.
    // Column 30 holds the answer field's blinking mark.
    EXPECT_EQ(textAt(run, 7, 1, 29), itemRecord(1).substr(0, 29));
    EXPECT_EQ(textAt(run, 7, 31, 9), itemRecord(1).substr(30, 9));
    EXPECT_EQ(run.attribute(7, 1), attr(kAsked, 0));
    // The items still to come show underscores over the dots of their records, so the blank must
    // be drawn after the record. Only the item being asked has its dots back.
    for (int q = 2; q <= 8; ++q) {
        const Item& item = kItems.at(q - 1);
        SCOPED_TRACE(q);
        EXPECT_EQ(textAt(run, item.row, item.blankColumn, 4), "____");
        EXPECT_EQ(run.attribute(item.row, item.blankColumn), attr(kHeading, 0));
        EXPECT_EQ(run.attribute(item.row, item.column + 1), attr(kPlain, 0));
    }
    // A line at column 40 covers the 40th character of the line at column 1.
    EXPECT_EQ(textAt(run, 8, 40, 6), "Item 5");
    EXPECT_EQ(textAt(run, 12, 40, 17), "plain line row 12");

    EXPECT_EQ(textAt(run, 14, 1, 20), "Category row 14 left");
    EXPECT_EQ(textAt(run, 14, 40, 21), "Category row 14 right");
    EXPECT_EQ(textAt(run, 15, 1, 20), "Category row 15 left");
    EXPECT_EQ(run.attribute(14, 1), attr(kHeading, 0));
    EXPECT_EQ(textAt(run, 16, 1, 79), std::string(79, '\xC4'));
    // The rule is 79 characters long and leaves column 80 blank.
    EXPECT_EQ(run.character(16, 80), ' ');
    EXPECT_EQ(run.attribute(16, 1), attr(kPlain, 0));
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(textAt(run, 16 + n, 1, 13), "Choice left " + std::to_string(n));
        EXPECT_EQ(run.attribute(16 + n, 1), attr(kHeading, 0));
    }
    EXPECT_EQ(textAt(run, 17, 41, 40), lineRecord("Choice right 1"));
    EXPECT_EQ(textAt(run, 18, 41, 14), "Choice right 2");
    EXPECT_EQ(run.attribute(18, 80), attr(kHeading, 0));
    // Trailing blanks are not part of screenText, so a length of 40 means that only the left
    // choice, which ends in a dash, was written on this row.
    EXPECT_EQ(run.screenText.at(18).size(), 40u);  // row 19 has no right-hand line
}

TEST(CustPlan, RightAnswersFillEveryBlankAndSetTheNextPause) {
    ModuleFixture fixture = planFixture(2);
    fixture.keys = kAllRight;
    const ModuleRun run = runModule("custplan", fixture);
    ASSERT_FALSE(run.keysRanOut);
    EXPECT_EQ(run.handedOffTo, "driver");
    EXPECT_EQ(beepCount(run), 0);

    for (int q = 1; q <= 8; ++q) {
        const Item& item = kItems.at(q - 1);
        SCOPED_TRACE(q);
        // The record's own characters replace the blank; only the key letter remains.
        std::string expected = itemRecord(q);
        expected[static_cast<std::size_t>(item.answerColumn - item.column)] = item.key;
        // On rows 7 to 9 a right-hand item starts at column 40, where the left record has its last
        // character. Only 39 characters of a left item can therefore be compared.
        const int shown = item.column == 1 ? 39 : 40;
        EXPECT_EQ(textAt(run, item.row, item.column, shown), expected.substr(0, shown));
        EXPECT_EQ(run.attribute(item.row, item.answerColumn), attr(kHeading, 0));
        EXPECT_EQ(run.attribute(item.row, item.column + 1), attr(kPlain, 0));
    }
    EXPECT_EQ(run.screenText.at(24), "");
    // Here the last 1 is the fixture's pausePartE, so the sum 49 shows that parts A, B and E are
    // read, while C or D would add 2 or 4. The registry's formula must give the same value.
    EXPECT_EQ(run.state.pauseMode, 32 + 16 + 1);
    EXPECT_EQ(run.state.pauseMode, course::checksOf("custplan").pauseModeLeft(fixture.state));
    EXPECT_EQ(run.state.promptPos, "2479");
    EXPECT_EQ(run.state.lastKeyCode, 13);
}

// Keys that settle item 1, by a right answer or by using up its tries, and the beeps they cause.
// The keys must stop at the moment the item is settled, since the answers for items 2 to 8 are
// appended to them.
struct FirstItemCase {
    const char* name;
    std::string keys;
    int beeps;
};

class CustPlanFirstItem : public ::testing::TestWithParam<FirstItemCase> {};

// Each script settles item 1 and then answers items 2 to 8 right, so a try counted
// wrongly leaves the later keys out of step and the run does not end as expected.
TEST_P(CustPlanFirstItem, SettlesWithTheKeyLetterAfterItsTries) {
    ModuleFixture fixture = planFixture(0);
    fixture.keys = withFirstItem(GetParam().keys);
    const ModuleRun run = runModule("custplan", fixture);
    ASSERT_FALSE(run.keysRanOut);
    EXPECT_EQ(run.handedOffTo, "driver");
    // The expected letter is C in every case, also after two wrong answers, because the module
    // then fills in the key letter itself.
    EXPECT_EQ(run.character(7, 30), 'C');
    EXPECT_EQ(beepCount(run), GetParam().beeps);
}

// Only the first wrong letter and each letter outside A to G beep. "HIsNoTry" has a beep for H,
// for A and for the second H, and then B is the second wrong try and stays silent: 3. F8 has the
// PC extended code 66, the same number as the letter B, so taking its code for a character would
// put a wrong letter in the field.
INSTANTIATE_TEST_SUITE_P(
    Tries, CustPlanFirstItem,
    ::testing::Values(FirstItemCase{"RightFirst", "C{Enter}", 0},
                      FirstItemCase{"SmallLetter", "c{Enter}", 0},
                      FirstItemCase{"WrongThenRight", "A{Enter}C{Enter}", 1},
                      FirstItemCase{"WrongTwiceNoSecondBeep", "A{Enter}B{Enter}", 1},
                      FirstItemCase{"HIsNoTry", "H{Enter}A{Enter}H{Enter}B{Enter}", 3},
                      FirstItemCase{"DigitAndFunctionKeyIgnored", "1{F1}{F8};C{Enter}", 0},
                      FirstItemCase{"TakenBack", "A{Backspace}C{Enter}", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A letter used for one item stays open to a later one: the second G is neither refused nor
// counted as wrong.
TEST(CustPlan, ItemEightSharesTheLetterGWithItemFour) {
    ModuleFixture fixture = planFixture(0);
    fixture.keys = kAllRight;
    const ModuleRun run = runModule("custplan", fixture);
    EXPECT_EQ(run.character(7, 68), 'G');
    EXPECT_EQ(run.character(11, 62), 'G');
    EXPECT_EQ(beepCount(run), 0);
}

struct MessageCase {
    const char* name;
    std::string keys;
    int column;
    std::string message;
};

class CustPlanMessage : public ::testing::TestWithParam<MessageCase> {};

// The message stays on row 25 while the learner types the next answer.
TEST_P(CustPlanMessage, StaysOnRowTwentyFiveWhileTheItemWaits) {
    ModuleFixture fixture = planFixture(0);
    fixture.keys = GetParam().keys;
    const ModuleRun run = runModule("custplan", fixture);
    ASSERT_TRUE(run.keysRanOut);
    // The whole row is compared, so remains of an earlier message beside the new one would fail
    // the test. For column 35 that means 34 blanks and then the text.
    EXPECT_EQ(
        run.screenText.at(24),
        std::string(static_cast<std::size_t>(GetParam().column - 1), ' ') + GetParam().message);
    EXPECT_EQ(run.attribute(25, GetParam().column), attr(kHeading, 0));
    EXPECT_EQ(run.attribute(7, 1), attr(kAsked, 0));  // item 1 is still asked
}

INSTANTIATE_TEST_SUITE_P(Messages, CustPlanMessage,
                         ::testing::Values(MessageCase{"WrongLetter", "A{Enter}", 35, "TRY AGAIN"},
                                           MessageCase{"OutsideAToG", "H{Enter}", 25,
                                                       "Type A through G.  Try again."},
                                           MessageCase{"OutsideAfterWrong", "A{Enter}H{Enter}", 25,
                                                       "Type A through G.  Try again."}),
                         [](const auto& info) { return std::string(info.param.name); });

// Row 25 as the observer reports it with a message starting at the given column: column - 1
// blanks, then the text.
std::string at(int column, const std::string& message) {
    return std::string(static_cast<std::size_t>(column - 1), ' ') + message;
}
const std::string kTryAgain = at(35, "TRY AGAIN");
const std::string kCorrect = at(32, "That's correct.");
const std::string kAnswerIsC = at(27, "The correct answer is C.");
const std::string kOutside = at(25, "Type A through G.  Try again.");

struct VerdictCase {
    const char* name;
    std::string keys;
    std::vector<std::string> messages;  // row 25 as it stood, in order
    int loops;                          // counted loops of 1000 passes under the verdict
};

class CustPlanVerdict : public ::testing::TestWithParam<VerdictCase> {};

// Item 1 answered, then item 2 waits: row 25 is followed through the whole item.
TEST_P(CustPlanVerdict, RowTwentyFiveShowsEachMessageInTurn) {
    ModuleFixture fixture = planFixture(0);
    fixture.keys = GetParam().keys;
    // The final screen would show only the last state of row 25. Verdicts are already cleared when
    // item 2 waits, so the test needs the recorded texts with their times.
    const testing::WatchedRowRun run = testing::runWatchingRow("custplan", fixture, 25);
    ASSERT_TRUE(run.keysRanOut);

    // Messages in the making (a text half written, a row half cleared) are left out.
    std::vector<std::string> messages;
    const pc::Microseconds loop = 1000 * pc::kLoopPassCost;
    for (std::size_t i = 0; i < run.texts.size(); ++i) {
        const std::string& text = run.texts[i].text;
        // Only the empty row and the four full messages pass. A new message of the module has to
        // be added here as well as to the cases, or it is dropped before the comparison.
        if (text != "" && text != kTryAgain && text != kCorrect && text != kAnswerIsC &&
            text != kOutside) {
            continue;
        }
        // Dropping the half-finished texts can leave two equal ones next to each other; they count
        // as one.
        if (messages.empty() || messages.back() != text) {
            messages.push_back(text);
        }
        if (text == kCorrect || text == kAnswerIsC) {
            // The next text is taken from the unfiltered list, so the time ends at the first
            // change of the row, even if that is only a half-cleared message. A verdict must have
            // a text after it, or at() throws.
            const pc::Microseconds stood = run.texts.at(i + 1).shownAt - run.texts[i].shownAt;
            EXPECT_GE(stood, GetParam().loops * loop);
            // The upper limit leaves room for writing and clearing but not for one more loop: a
            // correct answer stands for 1000 to just under 2000 passes, the answer given after two
            // wrong tries for 2000 to just under 3000.
            EXPECT_LT(stood, (GetParam().loops + 1) * loop);
        }
    }
    EXPECT_EQ(messages, GetParam().messages);
}

// An empty text stands between any two messages because the row is cleared before the next one is
// written. The last empty text is the clearing at the start of item 2.
INSTANTIATE_TEST_SUITE_P(
    Verdicts, CustPlanVerdict,
    ::testing::Values(
        VerdictCase{"RightFirstTry", "C{Enter}", {"", kCorrect, ""}, 1},
        VerdictCase{"WrongThenRight", "A{Enter}C{Enter}", {"", kTryAgain, "", kCorrect, ""}, 1},
        VerdictCase{"WrongTwice", "A{Enter}B{Enter}", {"", kTryAgain, "", kAnswerIsC, ""}, 2},
        VerdictCase{"OutsideThenRight", "H{Enter}C{Enter}", {"", kOutside, "", kCorrect, ""}, 1},
        VerdictCase{"OutsideIsNoTry",
                    "H{Enter}A{Enter}C{Enter}",
                    {"", kOutside, "", kTryAgain, "", kCorrect, ""},
                    1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CustPlan, SettledItemGoesBackToThePlainColourAndTheNextIsAsked) {
    ModuleFixture fixture = planFixture(0);
    fixture.keys = "A{Enter}B{Enter}";
    const ModuleRun run = runModule("custplan", fixture);
    ASSERT_TRUE(run.keysRanOut);
    EXPECT_EQ(run.screenText.at(24), "");  // cleared at the start of item 2
    EXPECT_EQ(run.attribute(7, 1), attr(kPlain, 0));
    // The blank covers columns 28 to 31 and the letter goes to column 30, so the record's dots
    // surround it. It is C, not the typed A or B, and it keeps the heading colour while the rest
    // of the item returns to the plain one.
    EXPECT_EQ(textAt(run, 7, 28, 4), "..C.");
    EXPECT_EQ(run.attribute(7, 30), attr(kHeading, 0));
    EXPECT_EQ(run.attribute(8, 1), attr(kAsked, 0));
}

TEST(CustPlan, RightBlockReachingRowTwentyFiveKeepsItsLastColumn) {
    // The block starts on row 17, so nine records end exactly on row 25, the row that also carries
    // the messages.
    ModuleFixture fixture = planFixture(9);
    const ModuleRun run = runModule("custplan", fixture);
    ASSERT_TRUE(run.keysRanOut);
    EXPECT_EQ(textAt(run, 24, 41, 14), "Choice right 8");
    // Row 25 is cleared with 79 blanks, so only the record's 40th character is left.
    EXPECT_EQ(run.screenText.at(24), std::string(79, ' ') + "-");
}

TEST(CustPlan, RightBlockPastRowTwentyFiveIsRefusedByTheDisplay) {
    // The tenth record would need row 26, which the screen does not have. The error comes from the
    // display call, not from a check of textLast.
    ModuleFixture fixture = planFixture(10);
    EXPECT_THROW(runModule("custplan", fixture), course::ConsoleCallError);
}

TEST(CustPlan, TextLastBeforeTheRightBlockLeavesItEmpty) {
    ModuleFixture fixture = planFixture(0);
    // The range now ends at item 4, long before the right-hand block would begin. The block's
    // length must then count as zero, and the page must still be drawn as far as the first
    // question.
    fixture.state.textLast = kTextFirst + 5;
    const ModuleRun run = runModule("custplan", fixture);
    ASSERT_TRUE(run.keysRanOut);
    for (int row = 17; row <= 24; ++row) {
        EXPECT_EQ(textAt(run, row, 41, 40), std::string(40, ' ')) << "row " << row;
    }
}

TEST(CustPlan, QuitAtTheEntryPauseDrawsNothing) {
    ModuleFixture fixture = planFixture(0);
    // With this pause mode the learner can quit before the page starts. The small q must work like
    // the capital one, and promptPos must keep the value that the fixture gave it.
    fixture.state.pauseMode = 3;
    fixture.state.promptText = "Press Q";
    fixture.keys = "q";
    const ModuleRun run = runModule("custplan", fixture);
    EXPECT_TRUE(handedBackAfterQuit(run, "2539"));
    EXPECT_TRUE(blankScreen(run));
}

}  // namespace
}  // namespace course::custplan_test
