// The product OBF chart run headless: the drawn chart, the letter box, both matching
// exercises with their tries, and the feature lines left in the course state.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "framework/course_error.h"
#include "modules/registry_checks.h"
#include "tests/modules/module_test_support.h"
#include "tests/support/module_harness.h"

namespace course::obfchart_test {
namespace {

using testing::attr;
using testing::beepCount;
using testing::blankScreen;
using testing::handedBackAfterQuit;
using testing::ModuleFixture;
using testing::ModuleRun;
using testing::runModule;
using testing::textAt;

// Apart from the last test, which expects a throw, the tests build a course state and numbered
// records with chartFixture, queue keys, run the module and check the ModuleRun that comes back.
// The keys must follow the exercises: five features first, then one benefit for each feature in
// the order it was placed. So benefitKeys needs the order the feature answers lead to, which after
// wrong tries differs from the letters typed. Enough keys bring the run back to the driver, while
// too few stop it in mid exercise, which ObfChartWaiting uses to read the screen at that moment.
constexpr int kTextFirst = 2;
constexpr int kFrame = 1;       // colourTable(1)
constexpr int kMiddleBand = 3;  // colourTable(3)
constexpr int kOuterBand = 2;   // colourTable(6)
constexpr int kTitle = 7;       // colourTable(7)
constexpr int kPlaced = 4;      // colourTable(14)

// Slot n of chartLines is drawn on the n-th of these rows. Rows 10 and 12 lie in the middle band,
// rows 10 to 13, so their colours differ from those of 6, 8 and 14.
constexpr int kPlacementRows[] = {6, 8, 10, 12, 14};

// A list line: letter in character 2, text from character 5, dots up to the part the
// module keeps (`kept` characters), hashes after it, which must never show.
std::string listLine(char letter, const std::string& text, std::size_t kept) {
    // For 'A' and "Feature A" this makes 13 characters, so featureLine adds 16 dots up to 29 and
    // 11 hashes up to 40. A text too long for `kept` would be cut by the first resize.
    std::string line = std::string(" ") + letter + ". " + text;
    line.resize(kept, '.');
    line.resize(40, '#');
    return line;
}
std::string featureLine(char letter) {
    return listLine(letter, std::string("Feature ") + letter, 29);
}
std::string benefitLine(char letter) {
    return listLine(letter, std::string("Benefit ") + letter, 30);
}
std::string instructionLine(int record) {
    std::string line = "Instruction " + std::to_string(record);
    // The tildes mark the 35 characters that may show and the hashes the five that may not, so a
    // line cut too late or too early fails the comparison.
    line.resize(35, '~');
    line.resize(40, '#');
    return line;
}

// The order of the pushes is the record layout the module reads from textFirst = 2: objectives in
// records 2 to 13, features in 14 to 18, instructions in 19 to 33, benefits in 34 to 38. "before"
// and "after" sit just outside, so a read that is off by one shows up as wrong text.
ModuleFixture chartFixture() {
    ModuleFixture fixture;
    fixture.records.push_back("before");
    for (int n = 1; n <= 12; ++n) {
        std::string line = "Objective line " + std::to_string(n);
        line.resize(24, '=');
        line.resize(40, '#');
        fixture.records.push_back(line);
    }
    // Looping over a std::string gives just the five letters; a bare literal would add its closing
    // null as a sixth.
    for (char letter : std::string("ABCDE")) {
        fixture.records.push_back(featureLine(letter));
    }
    // The number in an instruction's text is its offset from textFirst, not its record number:
    // instruction 17 is record 2 + 17 = 19.
    for (int record = 17; record <= 31; ++record) {
        fixture.records.push_back(instructionLine(record));
    }
    for (char letter : std::string("ABCDE")) {
        fixture.records.push_back(benefitLine(letter));
    }
    fixture.records.push_back("after");

    CourseState& state = fixture.state;
    state.textFirst = kTextFirst;
    state.colourTable(1) = kFrame;
    state.colourTable(3) = kMiddleBand;
    state.colourTable(6) = kOuterBand;
    state.colourTable(7) = kTitle;
    state.colourTable(14) = kPlaced;
    // Every pause part holds a bit of its own, so a pause that reads one shows.
    state.pausePartA = 1;
    state.pausePartB = 2;
    state.pausePartC = 4;
    state.pausePartD = 8;
    state.pausePartE = 16;
    state.pauseMode = 0;
    state.promptPos = "2539";
    return fixture;
}

// The benefit letter each feature delivers.
char benefitOf(char feature) {
    // The two strings pair up by position: 'C' is at index 2, which gives 'D'. A letter outside A
    // to E makes find return npos, and at then throws.
    return std::string("BADEC").at(std::string("ABCDE").find(feature));
}

// Gives one answer per letter, each closed by Enter: "BC" becomes "B{Enter}C{Enter}".
std::string typed(const std::string& letters) {
    std::string keys;
    for (char letter : letters) {
        keys += std::string(1, letter) + "{Enter}";
    }
    return keys;
}

// The right answers of the benefit exercise for features placed in the given order.
std::string benefitKeys(const std::string& placedOrder) {
    std::string letters;
    for (char feature : placedOrder) {
        letters += benefitOf(feature);
    }
    return typed(letters);
}

// Reads the order back from the feature lines in the state, whose second character is the letter.
// A slot too short to hold one gives '?', so an unfilled chart fails as a readable mismatch.
std::string placedOrder(const CourseState& state) {
    std::string order;
    for (int n = 1; n <= 5; ++n) {
        order += state.chartLines(n).size() > 1 ? state.chartLines(n)[1] : '?';
    }
    return order;
}

TEST(ObfChart, FinishedChartShowsEveryFeatureAndBenefitInItsBand) {
    ModuleFixture fixture = chartFixture();
    // Ten answers without a wrong try: features B, C, A, D, E, then their benefits A, D, B, E, C.
    fixture.keys = typed("BCADE") + benefitKeys("BCADE");
    const ModuleRun run = runModule("obfchart", fixture);
    // Running out of keys would mean the module still waited for an answer, and the checks below
    // would then read a half-finished chart.
    ASSERT_FALSE(run.keysRanOut);
    EXPECT_EQ(run.handedOffTo, "driver");
    EXPECT_EQ(beepCount(run), 0);
    EXPECT_EQ(run.textWidth, 80);

    EXPECT_EQ(textAt(run, 2, 32, 17), "Product OBF Chart");
    EXPECT_EQ(textAt(run, 3, 5, 15), "Product: TV set");
    EXPECT_EQ(run.attribute(2, 32), attr(kTitle, 0));
    // Three runs of 25 and four frame characters make the 79 columns, which puts the uprights in
    // columns 1, 27, 53 and 79.
    const std::string run25(25, '\xCD');
    EXPECT_EQ(textAt(run, 4, 1, 79), "\xC9" + run25 + "\xCB" + run25 + "\xCB" + run25 + "\xBB");
    EXPECT_EQ(textAt(run, 18, 1, 79), "\xC8" + run25 + "\xCA" + run25 + "\xCA" + run25 + "\xBC");
    EXPECT_EQ(run.attribute(4, 1), attr(kFrame, 0));
    EXPECT_EQ(textAt(run, 5, 1, 79),
              "\xBA   CUSTOMER OBJECTIVES   \xBA        BENEFITS         \xBA"
              "        FEATURES         \xBA");
    EXPECT_EQ(run.attribute(5, 2), attr(7, 1));
    EXPECT_EQ(run.attribute(5, 27), attr(kFrame, 0));
    for (int row = 6; row <= 17; ++row) {
        SCOPED_TRACE(row);
        for (int column : {1, 27, 53, 79}) {
            EXPECT_EQ(run.character(row, column), 0xBA);
        }
        const int band = row >= 10 && row <= 13 ? kMiddleBand : kOuterBand;
        EXPECT_EQ(run.attribute(row, 2), attr(0, band));
        // Row 6 gives index 2 + 6 - 6 - 1 = 1, which is record 2, as the vector counts from 0 and
        // records from 1. Row 17 gives record 13, the last objective line.
        EXPECT_EQ(textAt(run, row, 3, 24),
                  fixture.records.at(kTextFirst + row - 6 - 1).substr(0, 24));
        // In the outer bands the text cells have a colour of their own, unlike the margin in
        // column 2; in the middle band both are the same.
        EXPECT_EQ(run.attribute(row, 3), attr(0, band == kMiddleBand ? kMiddleBand : kPlaced));
    }

    const std::string order = "BCADE";
    for (int n = 0; n < 5; ++n) {
        const int row = kPlacementRows[n];
        SCOPED_TRACE(row);
        const int colours = row >= 10 && row <= 13 ? kMiddleBand : kPlaced;
        // The chart drops the " B. " prefix, so text starts at character 5 and its 25 characters
        // fill columns 54 to 78.
        EXPECT_EQ(textAt(run, row, 54, 25), featureLine(order[n]).substr(4, 25));
        EXPECT_EQ(run.attribute(row, 54), attr(0, colours));
        // Benefits get one character less than features: 24 in columns 28 to 51, which leaves
        // column 52 blank in the band's colour.
        EXPECT_EQ(textAt(run, row, 28, 24), benefitLine(benefitOf(order[n])).substr(4, 24));
        EXPECT_EQ(run.attribute(row, 28), attr(0, colours));
        EXPECT_EQ(run.character(row, 52), ' ');
        EXPECT_EQ(run.attribute(row, 52),
                  attr(0, row >= 10 && row <= 13 ? kMiddleBand : kOuterBand));
        // Unlike the screen, the state keeps the letter prefix, and placedOrder depends on it.
        EXPECT_EQ(run.state.chartLines(n + 1), featureLine(order[n]).substr(0, 29));
    }

    for (int n = 0; n < 5; ++n) {
        // The list shows 29 characters in columns 5 to 33. The 30th, a dot in the record, must not
        // appear in column 34.
        EXPECT_EQ(textAt(run, 19 + n, 5, 30), benefitLine("ABCDE"[n]).substr(0, 29) + " ");
        EXPECT_EQ(run.attribute(19 + n, 5), attr(kTitle, kFrame));
    }
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(textAt(run, 19 + n, 37, 36), instructionLine(29 + n).substr(0, 35) + " ");
    }
    EXPECT_EQ(textAt(run, 22, 37, 35), std::string(35, ' '));
    // Columns 69 to 71 of row 23 are the letter box, which must be empty again but still in its
    // colour.
    EXPECT_EQ(textAt(run, 23, 69, 3), "   ");
    EXPECT_EQ(run.attribute(23, 69), attr(0, kOuterBand));
    EXPECT_EQ(run.screenText.at(24), "");

    EXPECT_EQ(run.state.promptPos, "2579");
    EXPECT_EQ(run.state.pauseMode, 0);
    // Ties the registry's own statement of the pause left behind to what the run really leaves, so
    // the two can't drift apart.
    EXPECT_EQ(run.state.pauseMode, course::checksOf("obfchart").pauseModeLeft(fixture.state));
}

// `placedOrder` is the outcome expected from `featureKeys`, and also picks the benefit keys.
// `name` becomes part of the test name, so it must be unique and hold only letters, digits or
// underscores.
struct ExerciseCase {
    const char* name;
    std::string featureKeys;
    std::string placedOrder;
    int beeps;
};

class ObfChartFeatures : public ::testing::TestWithParam<ExerciseCase> {};

// The benefit exercise asks the features in the order they were placed; its keys are the
// right answers for the expected order, so a wrong order leaves the run short of keys.
TEST_P(ObfChartFeatures, PlacesFeaturesInTheOrderTheExerciseSettledThem) {
    ModuleFixture fixture = chartFixture();
    fixture.keys = GetParam().featureKeys + benefitKeys(GetParam().placedOrder);
    const ModuleRun run = runModule("obfchart", fixture);
    ASSERT_FALSE(run.keysRanOut);
    EXPECT_EQ(placedOrder(run.state), GetParam().placedOrder);
    EXPECT_EQ(beepCount(run), GetParam().beeps);
    for (int n = 0; n < 5; ++n) {
        const char feature = GetParam().placedOrder.at(n);
        EXPECT_EQ(textAt(run, kPlacementRows[n], 54, 9), std::string("Feature ") + feature);
        EXPECT_EQ(textAt(run, kPlacementRows[n], 28, 9),
                  std::string("Benefit ") + benefitOf(feature));
    }
}

// A second wrong try places the expected feature. In "CCCADE" the first C is placed, the next two
// are wrong as C is used up, so B goes in, and A, D, E follow: "CBADE". Wrong answers don't beep;
// refused keys do, so "F{Enter}" counts two, one for F and one for Enter on an empty box.
INSTANTIATE_TEST_SUITE_P(
    Exercises, ObfChartFeatures,
    ::testing::Values(
        ExerciseCase{"AllRight", typed("BCADE"), "BCADE", 0},
        ExerciseCase{"CBeforeB", typed("CBDAE"), "CBDAE", 0},
        ExerciseCase{"SameLetterTwiceIsWrong", typed("CCCADE"), "CBADE", 0},
        ExerciseCase{"WrongTwiceTwice", typed("AAAEADE"), "BCADE", 0},
        ExerciseCase{"WrongThenRight", typed("ACBADE"), "CBADE", 0},
        ExerciseCase{"ObjectiveThreeWrongTwice", typed("BCADAB"), "BCADE", 0},
        ExerciseCase{"SmallLetter", "b{Enter}c{Enter}" + typed("ADE"), "BCADE", 0},
        ExerciseCase{"BackspaceBeforeLetterIgnored", "{Backspace}" + typed("BCADE"), "BCADE", 0},
        ExerciseCase{"BackspaceTakesLetterBack", "C{Backspace}" + typed("BCADE"), "BCADE", 0},
        ExerciseCase{"ExtendedKeyBeeps", "{Up}" + typed("BCADE"), "BCADE", 1},
        ExerciseCase{"OtherKeyAfterLetterBeeps", "BX{Enter}" + typed("CADE"), "BCADE", 1},
        ExerciseCase{"LetterOutsideListAndEnterBeep", "F{Enter}" + typed("BCADE"), "BCADE", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ObfChart, BenefitAfterTwoWrongTriesIsTheExpectedOne) {
    // After C and E the module has filled in benefit A itself, so the remaining keys start with
    // the benefit of the second feature, C.
    ModuleFixture fixture = chartFixture();
    // Feature B delivers benefit A; C and then E are wrong.
    fixture.keys = typed("BCADE") + typed("CE") + benefitKeys("CADE");
    const ModuleRun run = runModule("obfchart", fixture);
    ASSERT_FALSE(run.keysRanOut);
    EXPECT_EQ(textAt(run, 6, 28, 9), "Benefit A");
}

// `attribute` is checked at the first cell of `text` only.
struct ScreenCase {
    const char* name;
    std::string keys;
    int row;
    int column;
    std::string text;
    std::uint8_t attribute;
};

class ObfChartWaiting : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ObfChartWaiting, ShowsWhileTheLetterBoxWaits) {
    ModuleFixture fixture = chartFixture();
    fixture.keys = GetParam().keys;
    const ModuleRun run = runModule("obfchart", fixture);
    // Here the keys have to run out: it proves the module was still waiting, so the screen is the
    // one shown at that point and not the finished chart.
    ASSERT_TRUE(run.keysRanOut);
    const int length = static_cast<int>(GetParam().text.size());
    EXPECT_EQ(textAt(run, GetParam().row, GetParam().column, length), GetParam().text);
    EXPECT_EQ(run.attribute(GetParam().row, GetParam().column), GetParam().attribute);
}

// "TryAgainErasedOnNextAnswer" types a wrong A, which brings up the message, then a right B, which
// must clear it; 20 blanks cover more than its 13 characters.
INSTANTIATE_TEST_SUITE_P(
    Screens, ObfChartWaiting,
    ::testing::Values(
        ScreenCase{"LetterInBox", "c", 23, 69, "C", attr(0, kOuterBand)},
        ScreenCase{"BackspaceEmptiesBox", "C{Backspace}", 23, 69, " ", attr(0, kOuterBand)},
        ScreenCase{"TryAgainAfterSameLetter", typed("CC"), 25, 1, "TRY AGAIN ...", attr(kTitle, 0)},
        ScreenCase{"TryAgainAfterWrongBenefit", typed("BCADE") + typed("C"), 25, 1, "TRY AGAIN ...",
                   attr(kTitle, 0)},
        ScreenCase{"TryAgainErasedOnNextAnswer", typed("AB"), 25, 1, std::string(20, ' '),
                   attr(kTitle, 0)},
        ScreenCase{"FirstInstructions", "", 19, 37, instructionLine(17).substr(0, 35),
                   attr(0, kPlaced)},
        // The letter box covers the end of the fifth instruction line.
        ScreenCase{"BoxOverFifthLine", "", 23, 37, instructionLine(21).substr(0, 32) + "   ",
                   attr(0, kPlaced)},
        ScreenCase{"SecondInstructionsBlankTheFifthRow", typed("BC"), 23, 37, std::string(32, ' '),
                   attr(0, kPlaced)},
        ScreenCase{"ThirdObjectiveAsksOnce", typed("BCADE"), 14, 54, featureLine('E').substr(4, 24),
                   attr(0, kPlaced)},
        ScreenCase{"FeatureMarkedForItsBenefit", typed("BCADE"), 6, 54,
                   featureLine('B').substr(4, 25), attr(0, kTitle)},
        ScreenCase{"BenefitListReplacesFeatures", typed("BCADE"), 19, 5,
                   benefitLine('A').substr(0, 29), attr(kTitle, kFrame)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ObfChart, QuitAtTheEntryPauseDrawsNothing) {
    ModuleFixture fixture = chartFixture();
    // A pause mode other than 0 makes the module wait before it draws, so the single Q is taken by
    // that pause and not by the letter box.
    fixture.state.pauseMode = 3;
    fixture.state.promptText = "Press Q";
    fixture.keys = "Q";
    const ModuleRun run = runModule("obfchart", fixture);
    EXPECT_TRUE(handedBackAfterQuit(run, "2539"));
    EXPECT_EQ(run.state.chartLines(1), "");
    EXPECT_TRUE(blankScreen(run));
}

TEST(ObfChart, FeatureLineWithoutALetterIsAnErrorNamingItsRecord) {
    ModuleFixture fixture = chartFixture();
    // Offset 12 follows the twelve objective lines, so this is record 14, index 13 in the vector.
    // Character 2 holds the letter, and 'x' takes the place of its 'A'.
    const int recordOfA = kTextFirst + 12;
    fixture.records.at(recordOfA - 1)[1] = 'x';
    // The benefit keys stop after B and C, so the error must come by the time feature A, third in
    // the order, is asked for; otherwise the run would end short of keys without throwing.
    fixture.keys = typed("BCADE") + benefitKeys("BC");
    EXPECT_THAT([&] { runModule("obfchart", fixture); },
                ::testing::ThrowsMessage<CourseError>(
                    ::testing::HasSubstr("record " + std::to_string(recordOfA))));
}

}  // namespace
}  // namespace course::obfchart_test
