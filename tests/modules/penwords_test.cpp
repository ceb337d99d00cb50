// The penwords module run headless: its lines of course text, the word pictures as the
// script mixes them, the pen taken away cleanly and left beside the words, and its end state.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "framework/course_error.h"
#include "modules/registry_checks.h"
#include "tests/modules/animation_observer.h"
#include "tests/modules/graphics_page_checks.h"
#include "tests/modules/module_test_support.h"
#include "tests/support/module_harness.h"

namespace course::penwords_test {
namespace {

using testing::blankAt;
using testing::handedBackAfterQuit;
using ::testing::HasSubstr;
using testing::ModuleFixture;
using testing::ModuleRun;
using testing::ObservedRun;
using testing::paintedAt;
using testing::pictureFile;
using testing::row;
using testing::runModule;
using testing::runObserved;
using testing::solidPictureFile;

constexpr int kPenWidth = 16;
constexpr int kPenHeight = 12;
// The pen has pixels of colour 0 inside it, so a placement that blanks them shows.
int penColour(int x, int y) {
    return (x + y) % 3 == 0 ? 0 : 1;
}

// A 40-character record starting with `label`; only its first 32 characters are shown.
std::string fullRecord(const std::string& label) {
    std::string text = label;
    for (char c = 'a'; text.size() < 40; c = c == 'z' ? 'a' : static_cast<char>(c + 1)) {
        text += c;
    }
    return text;
}
std::string shown(const std::string& label) {
    return "    " + fullRecord(label).substr(0, 32);
}

// Record 1 lies before textFirst; the page's records follow from record 2.
ModuleFixture penWordsFixture(int bottomLines) {
    ModuleFixture fixture;
    fixture.records.push_back("not on this page");
    for (int k = 1; k <= 4; ++k) {
        fixture.records.push_back(fullRecord("Top " + std::to_string(k) + " "));
    }
    for (int k = 1; k <= 5; ++k) {
        fixture.records.push_back(fullRecord("Bottom " + std::to_string(k) + " "));
    }
    CourseState& state = fixture.state;
    state.textFirst = 2;
    state.textLast = state.textFirst + 3 + bottomLines;
    state.colourTable(8) = 0;
    state.colourTable(1) = 1;
    // The module keeps the text colour it finds.
    state.textColourCell = 2;
    state.pausePartB = 16;
    state.pausePartC = 2;
    state.pausePartE = 32;
    // The parts penwords does not read hold bits of their own, so a pause that reads one shows.
    state.pausePartA = 4;
    state.pausePartD = 8;
    state.promptPos = "0";
    fixture.pictures["BPEN.SCR"] = pictureFile(kPenWidth, kPenHeight, penColour);
    fixture.pictures["WRD1.SCR"] = solidPictureFile(16, 8, 1);
    fixture.pictures["WRD2.SCR"] = solidPictureFile(16, 8, 2);
    fixture.pictures["WRD3.SCR"] = solidPictureFile(8, 8, 3);
    fixture.pictures["WRD4.SCR"] = pictureFile(8, 4, testing::stripes<0, 3>);
    return fixture;
}

TEST(PenWords, LeavesThePenBesideTheMixedWords) {
    const ModuleRun run = runModule("penwords", penWordsFixture(2));
    ASSERT_FALSE(run.keysRanOut);
    EXPECT_EQ(run.handedOffTo, "driver");
    EXPECT_EQ(run.screenMode, 1);
    // The pen stays at (157, 50), placed by inclusive-or on a blank background.
    ASSERT_TRUE(paintedAt(run, 157, 50, kPenWidth, kPenHeight, penColour));
    // Taken away after Replace and after Or: nothing of the pen remains there.
    EXPECT_TRUE(blankAt(run, 125, 41, kPenWidth, kPenHeight));
    EXPECT_TRUE(blankAt(run, 193, 51, kPenWidth, kPenHeight));
    ASSERT_TRUE(blankAt(run, 145, 57, 157 - 145, kPenHeight));
    // "WRD2.SCR" mixed by Or into "WRD1.SCR" four pixels to its right.
    EXPECT_EQ(run.pixel(97, 141), 2);
    EXPECT_EQ(run.pixel(105, 140), 3);
    EXPECT_EQ(run.pixel(113, 134), 1);
    // "WRD3.SCR" by exclusive-or on blank ground.
    EXPECT_EQ(run.pixel(146, 145), 3);
    // "WRD4.SCR" placed last by Replace: its colour-0 pixels blank what lay under them.
    EXPECT_EQ(run.pixel(96, 135), 0);
    EXPECT_EQ(run.pixel(97, 135), 3);
    EXPECT_EQ(run.pixel(97, 134), 2);
}

TEST(PenWords, SetsThePauseForTheNextPage) {
    const ModuleFixture fixture = penWordsFixture(2);
    const ModuleRun run = runModule("penwords", fixture);
    ASSERT_FALSE(run.keysRanOut);
    CourseState expected = fixture.state;
    expected.pauseMode = 16 + 2 + 32;
    EXPECT_EQ(run.state.pauseMode, course::checksOf("penwords").pauseModeLeft(fixture.state));
    expected.promptPos = "2539";
    EXPECT_EQ(run.state, expected);
}

// The colours the top line's first characters are drawn in.
std::set<int> inkOfTopLine(const std::function<int(int, int)>& pixelAt) {
    std::set<int> ink;
    for (int y = 0; y < 8; ++y) {
        for (int x = 32; x < 64; ++x) {
            if (pixelAt(x, y) != 0)
                ink.insert(pixelAt(x, y));
        }
    }
    return ink;
}

// Entered from the text screen, the change to the graphics screen leaves the text colour
// cell alone, so the lines are drawn in the colour in force when the module starts, and
// that colour is handed on.
TEST(PenWords, EnteredFromTheTextScreenWritesInTheColourOfTheTextColourCell) {
    const ModuleRun run = runModule("penwords", penWordsFixture(2));
    ASSERT_EQ(run.handedOffTo, "driver");
    EXPECT_EQ(inkOfTopLine([&run](int x, int y) { return run.pixel(x, y); }), std::set<int>{2});
    EXPECT_EQ(run.state.textColourCell, 2);
}

// Entered on the graphics screen, the screen mode stays and so does the text colour that
// the page before left in force.
TEST(PenWords, WritesItsLinesInTheTextColourInForce) {
    const ObservedRun run =
        runObserved("penwords", penWordsFixture(2), {}, [](pc::Console& console) {
            console.setScreenMode(1);
            console.fillBox(0, 0, 319, 199, 1);
            console.setTextColour(2);
        });
    EXPECT_EQ(run.handedOffTo, "driver");
    // The screen is cleared all the same.
    EXPECT_EQ(run.finalPixels.at(199 * 320 + 319), 0);
    const auto pixelAt = [&run](int x, int y) { return run.finalPixels.at(y * 320 + x); };
    EXPECT_EQ(inkOfTopLine(pixelAt), std::set<int>{2});
}

TEST(PenWords, QuitAtThePageSkipsTheAnimation) {
    ModuleFixture fixture = penWordsFixture(2);
    fixture.state.pauseMode = 3;
    fixture.state.promptPos = "2439";
    fixture.keys = "q";
    const ModuleRun run = runModule("penwords", fixture);
    EXPECT_TRUE(handedBackAfterQuit(run, "2439"));
    EXPECT_EQ(run.screenMode, 0);
}

// Rows 1..4 take textFirst..textFirst + 3; the rest up to textLast go from row 22 on.
class PenWordsBottomLines : public ::testing::TestWithParam<int> {};

TEST_P(PenWordsBottomLines, ShowsTopAndBottomRecords) {
    const int bottomLines = GetParam();
    const ModuleRun run = runModule("penwords", penWordsFixture(bottomLines));
    ASSERT_FALSE(run.keysRanOut);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(row(run, k), shown("Top " + std::to_string(k) + " "));
    }
    for (int r = 5; r <= 21; ++r) {
        EXPECT_EQ(row(run, r), "") << "row " << r;
    }
    for (int k = 1; k <= 4; ++k) {
        const std::string expected =
            k <= bottomLines ? shown("Bottom " + std::to_string(k) + " ") : "";
        EXPECT_EQ(row(run, 21 + k), expected) << "row " << 21 + k;
    }
    // The animation runs whatever the text: the pen ends beside the words.
    EXPECT_EQ(run.pixel(158, 50), penColour(1, 0));
}

// textLast below textFirst + 4 shows no bottom lines; textFirst + 7 fills rows 22..25.
INSTANTIATE_TEST_SUITE_P(Counts, PenWordsBottomLines, ::testing::Values(-2, 0, 1, 4));

TEST(PenWords, BottomLinesPastRow25AreRefused) {
    EXPECT_THAT([] { runModule("penwords", penWordsFixture(5)); },
                ::testing::ThrowsMessage<CourseError>(HasSubstr("textLast 10")));
}

}  // namespace
}  // namespace course::penwords_test
