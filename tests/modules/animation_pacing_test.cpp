// Pacing of the animations on the virtual clock: every flicker pass lasts at least one
// displayed frame, a flicker lasts about as long as its note, and the counted waits keep
// their proportions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/timing.h"
#include "tests/modules/animation_observer.h"

namespace course::animation_pacing_test {
namespace {

using testing::changesOf;
using testing::ModuleFixture;
using testing::ObservedRun;
using testing::pictureFile;
using testing::PixelChange;
using testing::runObserved;
using testing::solidPictureFile;

// A window presents at most 60 frames a second.
constexpr pc::Microseconds kFramePeriod = 1'000'000 / 60;
// "l1" at the start tempo of 120 quarter notes a minute.
constexpr pc::Microseconds kWholeNote = 2'000'000;
constexpr int kFlickerPasses = 42;

constexpr int kTranColour = 1;
constexpr int kJewel1Colour = 3;
constexpr int kJewel2Colour = 1;

ModuleFixture showcaseFixture() {
    ModuleFixture fixture;
    fixture.records = {"            first block", ">           end of first",
                       ">           second block"};
    fixture.state.textFirst = 1;
    fixture.state.textLast = 3;
    fixture.state.pauseKind = 2;
    fixture.state.promptPos = "2539";
    fixture.pictures["TRAN.SCR"] = solidPictureFile(32, 20, kTranColour);
    fixture.pictures["JEW1.SCR"] = solidPictureFile(12, 10, kJewel1Colour);
    fixture.pictures["JEW2.SCR"] = solidPictureFile(12, 10, kJewel2Colour);
    fixture.pictures["DIGI.SCR"] = solidPictureFile(16, 16, 2);
    fixture.keys = "abc";
    return fixture;
}

// The first change of a watched pixel to `colour` at or after `from`.
pc::Microseconds firstChangeTo(const std::vector<PixelChange>& changes, int colour,
                               pc::Microseconds from) {
    for (const PixelChange& change : changes) {
        if (change.time >= from && change.colours.front() == colour) {
            return change.time;
        }
    }
    ADD_FAILURE() << "no change to colour " << colour << " after " << from;
    return from;
}

struct Flicker {
    pc::Microseconds start;
    pc::Microseconds end;
    std::vector<pc::Microseconds> passStarts;  // passes 2..42, when the fan's colour flips
    pc::Microseconds jewelChange;
};

// Reads one flicker from its fan pixel, its jewel pixel and a pixel inside "TRAN.SCR"
// that the fan crosses and the final repaint restores.
Flicker readFlicker(const ObservedRun& run, pc::Microseconds start, std::size_t fan,
                    std::size_t jewel, std::size_t tran) {
    Flicker flicker{start, firstChangeTo(changesOf(run, tran), kTranColour, start + 1), {}, 0};
    for (const PixelChange& change : changesOf(run, fan)) {
        if (change.time >= start && change.time < flicker.end) {
            flicker.passStarts.push_back(change.time);
        }
    }
    flicker.jewelChange = firstChangeTo(changesOf(run, jewel), kJewel2Colour, start);
    return flicker;
}

void expectFlickerPaced(const Flicker& flicker, const char* which) {
    SCOPED_TRACE(which);
    // Pass 1 draws colour 0 on blank ground; every later pass flips the fan's colour.
    ASSERT_EQ(flicker.passStarts.size(), static_cast<std::size_t>(kFlickerPasses - 1));
    pc::Microseconds shortestPass = flicker.end - flicker.start;
    for (std::size_t k = 1; k < flicker.passStarts.size(); ++k) {
        shortestPass = std::min(shortestPass, flicker.passStarts[k] - flicker.passStarts[k - 1]);
    }
    EXPECT_GE(shortestPass, kFramePeriod);
    // "JEW2.SCR" comes in pass 22: after its lines, before those of pass 23.
    EXPECT_GT(flicker.jewelChange, flicker.passStarts[22 - 2]);
    EXPECT_LT(flicker.jewelChange, flicker.passStarts[23 - 2]);
    const pc::Microseconds length = flicker.end - flicker.start;
    EXPECT_GE(length, kWholeNote * 3 / 4);
    EXPECT_LE(length, kWholeNote * 5 / 4);
    ::testing::Test::RecordProperty(std::string(which) + "FlickerMicroseconds",
                                    std::to_string(length));
}

TEST(AnimationPacing, ShowcaseFlickersLastAboutAsLongAsTheirNotes) {
    // Upper fan end, upper jewel, upper "TRAN.SCR"; the same for the lower group.
    const ObservedRun run =
        runObserved("showcase", showcaseFixture(),
                    {{17, 36}, {13, 41}, {25, 8}, {22, 173}, {13, 176}, {25, 144}});
    ASSERT_EQ(run.tones.size(), 2u);
    const Flicker upper = readFlicker(run, run.tones[0].start, 0, 1, 2);
    const Flicker lower = readFlicker(run, run.tones[1].start, 3, 4, 5);
    expectFlickerPaced(upper, "upper");
    expectFlickerPaced(lower, "lower");
    // Between them only the 3000-pass loop runs.
    const pc::Microseconds between = lower.start - upper.end;
    EXPECT_GE(between, 3000 * pc::kLoopPassCost);
    EXPECT_LE(between, 3000 * pc::kLoopPassCost + kFramePeriod);
    // Each note starts with its flicker, in the background.
    EXPECT_LT(run.tones[0].start + kWholeNote, lower.start);
}

// How long the pen stands at its first place: the script's first wait plus the few
// placements around it.
pc::Microseconds firstPenStay(const ObservedRun& run) {
    const std::vector<PixelChange> pen = changesOf(run, 0);
    const pc::Microseconds shown = firstChangeTo(pen, 1, 0);
    return firstChangeTo(pen, 0, shown) - shown;
}

TEST(AnimationPacing, PenWaitsKeepTheirProportions) {
    ModuleFixture words;
    words.records = {"a", "b", "c", "d"};
    words.state.textFirst = 1;
    words.state.textLast = 4;
    words.pictures["BPEN.SCR"] = solidPictureFile(48, 40, 1);
    for (const char* name : {"WRD1.SCR", "WRD2.SCR", "WRD3.SCR", "WRD4.SCR"}) {
        words.pictures[name] = solidPictureFile(8, 4, 2);
    }
    ModuleFixture benefits;
    benefits.records = {"a"};
    benefits.state.textFirst = 1;
    benefits.state.graphicsMode = 1;
    benefits.pictures["BPEN.SCR"] = solidPictureFile(48, 40, 1);
    for (const char* name : {"BEN1.SCR", "BEN2.SCR", "BEN3.SCR", "BEN4.SCR"}) {
        benefits.pictures[name] = solidPictureFile(8, 4, 2);
    }

    const pc::Microseconds wordsStay = firstPenStay(runObserved("penwords", words, {{130, 45}}));
    const pc::Microseconds benefitsStay =
        firstPenStay(runObserved("penbenefits", benefits, {{90, 10}}));
    // Each stay is its counted wait plus placements shorter than two frames, so the waits
    // keep their proportions (100 : 250) as seen on screen.
    const pc::Microseconds wordsWait = 100 * pc::kLoopPassCost;
    const pc::Microseconds benefitsWait = 250 * pc::kLoopPassCost;
    EXPECT_GE(wordsStay, wordsWait);
    EXPECT_LT(wordsStay, wordsWait + 2 * kFramePeriod);
    EXPECT_GE(benefitsStay, benefitsWait);
    EXPECT_LT(benefitsStay, benefitsWait + 2 * kFramePeriod);
    ::testing::Test::RecordProperty("penwordsFirstStayMicroseconds", std::to_string(wordsStay));
    ::testing::Test::RecordProperty("penbenefitsFirstStayMicroseconds",
                                    std::to_string(benefitsStay));
}

}  // namespace
}  // namespace course::animation_pacing_test
