// The penbenefits module run headless: the benefit pictures as the script mixes them,
// the pen shown and taken away by exclusive-or, its row-23 line and its end state.
#include <gtest/gtest.h>

#include <string>

#include "modules/registry_checks.h"
#include "tests/modules/animation_observer.h"
#include "tests/modules/graphics_page_checks.h"
#include "tests/modules/module_test_support.h"
#include "tests/support/module_harness.h"

namespace course::penbenefits_test {
namespace {

using testing::handedBackAfterQuit;
using testing::ModuleFixture;
using testing::ModuleRun;
using testing::ObservedRun;
using testing::paintedAt;
using testing::pictureFile;
using testing::runModule;
using testing::runObserved;
using testing::solidPictureFile;

// A tall pen: at (118, 22) it reaches down over "BEN2.SCR", so taking it away must give
// back exactly what lay under it.
constexpr int kPenWidth = 16;
constexpr int kPenHeight = 100;
int penColour(int x, int y) {
    return (x + 2 * y) % 4;
}

constexpr const char* kLine = "Benefit lines: ABCDEFGHIJKLMNOP";

ModuleFixture penBenefitsFixture() {
    ModuleFixture fixture;
    fixture.records = {"not on this page", kLine};
    CourseState& state = fixture.state;
    state.textFirst = 2;
    state.graphicsMode = 1;
    state.colourTable(16) = 0;
    state.paletteNumber = 1;
    state.pausePartB = 16;
    state.pausePartC = 2;
    state.pausePartE = 32;
    // The parts penbenefits does not read hold bits of their own, so a pause that reads one shows.
    state.pausePartA = 4;
    state.pausePartD = 8;
    state.promptPos = "2439";
    fixture.pictures["BPEN.SCR"] = pictureFile(kPenWidth, kPenHeight, penColour);
    // Exactly as large as its image.
    fixture.pictures["BEN1.SCR"] = solidPictureFile(8, 9, 1);
    fixture.pictures["BEN2.SCR"] = solidPictureFile(48, 12, 2);
    fixture.pictures["BEN3.SCR"] = solidPictureFile(16, 12, 3);
    fixture.pictures["BEN4.SCR"] = pictureFile(8, 4, testing::stripes<0, 3>);
    return fixture;
}

TEST(PenBenefits, LeavesThePenAboveTheMixedBenefits) {
    const ModuleRun run = runModule("penbenefits", penBenefitsFixture());
    ASSERT_FALSE(run.keysRanOut);
    EXPECT_EQ(run.handedOffTo, "driver");
    // The pen stays at (175, 12).
    ASSERT_TRUE(paintedAt(run, 175, 12, kPenWidth, kPenHeight, penColour));
    // Where the pen stood before, exclusive-or twice gave back what lay under it.
    for (int y = 8; y < 8 + kPenHeight; ++y) {
        const int expected = y >= 91 && y <= 102 ? 2 : 0;  // "BEN2.SCR", placed later
        ASSERT_EQ(run.pixel(95, y), expected) << y;
    }
    for (int y = 22; y < 22 + kPenHeight; ++y) {
        ASSERT_EQ(run.pixel(130, y), y >= 96 && y <= 107 ? 3 : 0) << y;
        ASSERT_EQ(run.pixel(170, y), 0) << y;
    }
    EXPECT_EQ(run.pixel(120, 92), 2);
    // "BEN3.SCR" by exclusive-or over "BEN2.SCR": colour bits 2 and 3 cancel to 1.
    EXPECT_EQ(run.pixel(120, 98), 1);
    EXPECT_EQ(run.pixel(122, 102), 1);
    EXPECT_EQ(run.pixel(123, 102), 3);
    // "BEN2.SCR" by Replace over the top rows of "BEN1.SCR".
    EXPECT_EQ(run.pixel(80, 100), 2);
    EXPECT_EQ(run.pixel(80, 105), 1);
    // "BEN4.SCR" by Replace: its colour-0 pixels blank "BEN2.SCR".
    EXPECT_EQ(run.pixel(75, 92), 0);
    EXPECT_EQ(run.pixel(76, 92), 3);
    EXPECT_EQ(run.pixel(83, 92), 2);
}

TEST(PenBenefits, WritesOneLineOnRow23AndSetsTheNextPage) {
    const ModuleFixture fixture = penBenefitsFixture();
    const ModuleRun run = runModule("penbenefits", fixture);
    ASSERT_FALSE(run.keysRanOut);
    EXPECT_EQ(run.screenText.at(22), std::string(19, ' ') + std::string(kLine).substr(0, 21));
    CourseState expected = fixture.state;
    expected.pauseMode = 16 + 2 + 32;
    EXPECT_EQ(run.state.pauseMode, course::checksOf("penbenefits").pauseModeLeft(fixture.state));
    expected.promptPos = "2539";
    EXPECT_EQ(run.state, expected);
}

TEST(PenBenefits, QuitAtThePageSkipsTheAnimation) {
    ModuleFixture fixture = penBenefitsFixture();
    fixture.state.pauseMode = 19;
    fixture.keys = "Q";
    const ModuleRun run = runModule("penbenefits", fixture);
    EXPECT_TRUE(handedBackAfterQuit(run, "2439"));
    EXPECT_EQ(run.screenMode, 0);
}

// Entered on the graphics screen, the mode stays: only pixel rows 0..142 are blanked and
// the previous page's lower part stays under the row-23 line.
TEST(PenBenefits, KeepsTheLowerPartThatTheScreenModeLeft) {
    const ObservedRun run =
        runObserved("penbenefits", penBenefitsFixture(), {}, [](pc::Console& console) {
            console.setScreenMode(1);
            console.fillBox(0, 0, 319, 199, 2);
        });
    EXPECT_EQ(run.handedOffTo, "driver");
    const auto pixel = [&](int x, int y) { return run.finalPixels.at(y * 320 + x); };
    EXPECT_EQ(pixel(0, 142), 0);
    EXPECT_EQ(pixel(319, 142), 0);
    EXPECT_EQ(pixel(0, 143), 2);
    EXPECT_EQ(pixel(319, 199), 2);
    // Row 23 keeps columns 1..19; columns 20..40 hold the line's cells.
    EXPECT_EQ(pixel(151, 180), 2);
    for (int x = 152; x < 320; ++x) {
        for (int y = 176; y < 184; ++y) {
            ASSERT_NE(pixel(x, y), 2) << x << "," << y;
        }
    }
    // Its last writeLine("") at row 1 leaves the cursor hidden at row 2, column 1.
    EXPECT_EQ(run.cursorRow, 2);
    EXPECT_EQ(run.cursorColumn, 1);
    EXPECT_FALSE(run.cursorVisible);
}

}  // namespace
}  // namespace course::penbenefits_test
