// The showcase module run headless: its entry pause, the two text blocks written in the
// same place, the flickers' final lines and pictures, its two notes and the state it leaves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/course_error.h"
#include "pc/music.h"
#include "pc/timing.h"
#include "tests/modules/module_test_support.h"
#include "tests/support/module_harness.h"

namespace course::showcase_test {
namespace {

using ::testing::HasSubstr;
using testing::ModuleFixture;
using testing::ModuleRun;
using testing::row;
using testing::runModule;
using testing::solidPictureFile;

// Small pictures in colours of their own, so every placement can be told apart.
// "TRAN.SCR" covers the start of each fan, so the restore shows over its lines.
constexpr int kTranColour = 1;
constexpr int kTranWidth = 32;
constexpr int kTranHeight = 20;
constexpr int kJewel1Colour = 3;
constexpr int kJewel2Colour = 1;
constexpr int kDigiColour = 2;

// A record whose characters 13..40 carry `visible`; the first twelve are never shown.
std::string record(char first, const std::string& visible) {
    return std::string(1, first) + "-hidden----" + visible;
}

ModuleFixture showcaseFixture(std::vector<std::string> records, const std::string& keys) {
    ModuleFixture fixture;
    fixture.records = std::move(records);
    fixture.state.textFirst = 2;
    fixture.state.textLast = static_cast<int>(fixture.records.size());
    fixture.state.pauseKind = 2;
    fixture.state.promptPos = "2539";
    fixture.state.paletteNumber = 1;
    fixture.pictures["TRAN.SCR"] = solidPictureFile(kTranWidth, kTranHeight, kTranColour);
    fixture.pictures["JEW1.SCR"] = solidPictureFile(12, 10, kJewel1Colour);
    fixture.pictures["JEW2.SCR"] = solidPictureFile(12, 10, kJewel2Colour);
    fixture.pictures["DIGI.SCR"] = solidPictureFile(16, 16, kDigiColour);
    fixture.keys = keys;
    return fixture;
}

// Record 1 lies before textFirst; the first block has three lines, the second one.
std::vector<std::string> twoBlocks() {
    return {record(' ', "before the page"),   record(' ', "first one"),
            record(' ', "first \x83two\xFF"), record('>', "first \x80 end"),
            record('>', "second end"),        record(' ', "after the blocks")};
}

TEST(Showcase, SecondBlockIsWrittenOverTheFirstLeavingItsLowerLines) {
    const ModuleRun run = runModule("showcase", showcaseFixture(twoBlocks(), "abc"));
    ASSERT_FALSE(run.keysRanOut);
    EXPECT_EQ(run.handedOffTo, "driver");
    // The marker record is the block's last line; codes above 128 show as blanks, 128
    // itself is a character.
    EXPECT_EQ(row(run, 8), "            second end");
    EXPECT_EQ(row(run, 9), "            first  two");
    EXPECT_EQ(row(run, 10), "            first \u00C7 end");
    EXPECT_EQ(row(run, 11), "");
    // The continue prompt is blanked after each wait.
    EXPECT_EQ(row(run, 25), "");
}

TEST(Showcase, FirstBlockWaitsAtTheContinuePrompt) {
    const ModuleRun run = runModule("showcase", showcaseFixture(twoBlocks(), "a"));
    ASSERT_TRUE(run.keysRanOut);
    EXPECT_EQ(row(run, 8), "            first one");
    EXPECT_EQ(row(run, 9), "            first  two");
    EXPECT_EQ(row(run, 10), "            first \u00C7 end");
    EXPECT_EQ(row(run, 25), "                  Space Bar continues.");
    EXPECT_TRUE(run.tones.empty());
}

TEST(Showcase, FirstBlockWithoutMarkerIsShownTwice) {
    const ModuleRun run =
        runModule("showcase", showcaseFixture({record(' ', "unused"), record(' ', "only line one"),
                                               record(' ', "only line two")},
                                              "abc"));
    ASSERT_FALSE(run.keysRanOut);
    EXPECT_EQ(row(run, 8), "            only line one");
    EXPECT_EQ(row(run, 9), "            only line two");
    EXPECT_EQ(row(run, 10), "");
}

TEST(Showcase, BlockOfMoreThanEighteenLinesIsRefused) {
    std::vector<std::string> records{record(' ', "unused")};
    for (int k = 1; k <= 19; ++k) {
        records.push_back(record(' ', "line " + std::to_string(k)));
    }
    EXPECT_THAT([&] { runModule("showcase", showcaseFixture(records, "abc")); },
                ::testing::ThrowsMessage<CourseError>(HasSubstr("record 20 would need row 26")));
}

TEST(Showcase, FinalScreenShowsTheLastPassAndTheChangedJewels) {
    const ModuleRun run = runModule("showcase", showcaseFixture(twoBlocks(), "abc"));
    ASSERT_FALSE(run.keysRanOut);
    // Pass 42 draws in colour 2; "TRAN.SCR" painted again covers the lines within it.
    EXPECT_EQ(run.pixel(25, 8), kTranColour);
    EXPECT_EQ(run.pixel(17, 36), 2);
    EXPECT_EQ(run.pixel(48, 35), 2);
    EXPECT_EQ(run.pixel(25, 144), kTranColour);
    EXPECT_EQ(run.pixel(45, 173), 2);
    EXPECT_EQ(run.pixel(22, 173), 2);
    // Between the line ends nothing was drawn.
    EXPECT_EQ(run.pixel(47, 20), 0);
    // The upper group keeps "JEW2.SCR", the lower one has "JEW1.SCR" back.
    EXPECT_EQ(run.pixel(13, 41), kJewel2Colour);
    EXPECT_EQ(run.pixel(24, 50), kJewel2Colour);
    EXPECT_EQ(run.pixel(13, 176), kJewel1Colour);
    EXPECT_EQ(run.pixel(24, 185), kJewel1Colour);
    // Exclusive-or on the cleared screen shows the pictures as they are.
    EXPECT_EQ(run.pixel(110, 20), kDigiColour);
    EXPECT_EQ(run.pixel(125, 35), kDigiColour);
    EXPECT_EQ(run.pixel(0, 154), kTranColour);
}

TEST(Showcase, PlaysEachNoteInTheBackgroundAtTheStartOfItsFlicker) {
    const ModuleRun run = runModule("showcase", showcaseFixture(twoBlocks(), "abc"));
    ASSERT_EQ(run.tones.size(), 2u);
    EXPECT_DOUBLE_EQ(run.tones[0].frequencyHz, pc::noteFrequency(60));
    EXPECT_DOUBLE_EQ(run.tones[1].frequencyHz, pc::noteFrequency(40));
    // A whole note at the start tempo takes two seconds, of which it sounds 7/8.
    for (const pc::ToneSegment& tone : run.tones) {
        EXPECT_EQ(tone.duration, 1'750'000);
    }
    // The second note starts after the upper flicker and the 3000-pass loop.
    const pc::Microseconds between = run.tones[1].start - run.tones[0].start;
    EXPECT_GT(between, 3000 * pc::kLoopPassCost);
}

TEST(Showcase, SetsNothingForTheNextPage) {
    ModuleFixture fixture = showcaseFixture(twoBlocks(), "abc");
    fixture.state.pauseMode = 19;
    fixture.state.quitRequested = fixture.state.valTrue;
    const ModuleRun run = runModule("showcase", fixture);
    ASSERT_FALSE(run.keysRanOut);
    CourseState expected = fixture.state;
    expected.pauseMode = 0;
    expected.quitRequested = expected.valFalse;
    expected.textColourCell = 3;
    EXPECT_EQ(run.state, expected);
}

// The entry pause takes the kind the last page pause left in pauseKind, whatever
// pauseMode holds, and always waits: kind 0 like kind 2.
enum class After { StillPausing, AtContinuePrompt, Quit };

struct EntryPauseCase {
    const char* name;
    int pauseKind;
    int pauseMode;
    const char* keys;
    After after;
};

class ShowcaseEntryPause : public ::testing::TestWithParam<EntryPauseCase> {};

TEST_P(ShowcaseEntryPause, WaitsForTheKeysOfTheKindItFinds) {
    const EntryPauseCase& c = GetParam();
    ModuleFixture fixture = showcaseFixture(twoBlocks(), c.keys);
    fixture.state.pauseKind = c.pauseKind;
    fixture.state.pauseMode = c.pauseMode;
    const ModuleRun run = runModule("showcase", fixture);
    switch (c.after) {
        case After::StillPausing:
            EXPECT_TRUE(run.keysRanOut);
            EXPECT_EQ(run.screenMode, 0);
            break;
        case After::AtContinuePrompt:
            EXPECT_TRUE(run.keysRanOut);
            EXPECT_EQ(row(run, 25), "                  Space Bar continues.");
            EXPECT_EQ(run.state.pauseMode, 0);
            EXPECT_EQ(run.state.quitRequested, 0);
            break;
        case After::Quit:
            EXPECT_EQ(run.handedOffTo, "driver");
            EXPECT_EQ(run.state.quitRequested, -1);
            EXPECT_EQ(run.state.pauseMode, 0);
            EXPECT_EQ(run.state.promptPos, "2539");
            EXPECT_EQ(run.screenMode, 0);
            EXPECT_TRUE(run.tones.empty());
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShowcaseEntryPause,
    ::testing::Values(
        EntryPauseCase{"kind1_ignores_other_keys", 1, 0, "xq", After::StillPausing},
        EntryPauseCase{"kind1_space_with_mode0", 1, 0, "x{Space}", After::AtContinuePrompt},
        EntryPauseCase{"kind0_waits", 0, 0, "", After::StillPausing},
        EntryPauseCase{"kind0_any_key", 0, 0, "{F1}", After::AtContinuePrompt},
        EntryPauseCase{"kind3_quits_on_q", 3, 1, "q", After::Quit},
        EntryPauseCase{"kind3_ignores_cursor_keys", 3, 0, "{Up}", After::StillPausing},
        EntryPauseCase{"kind15_any_key_with_mode3", 15, 3, "x", After::AtContinuePrompt}),
    [](const ::testing::TestParamInfo<EntryPauseCase>& info) { return info.param.name; });

}  // namespace
}  // namespace course::showcase_test
