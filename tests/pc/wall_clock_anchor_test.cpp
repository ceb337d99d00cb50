// A front end's clocks: virtual time held against the wall clock, catching up after a
// stall, key waits and skipped poll leads that keep the blink going without a jump.
#include <gtest/gtest.h>

#include "pc/wall_clock_anchor.h"

namespace {

using pc::WallClockAnchor;

TEST(WallClockAnchorTest, VirtualTimeFallsDueOnTheWallClockFromTheAnchor) {
    WallClockAnchor anchor;
    anchor.start(5'000, 1'000'000);
    EXPECT_EQ(anchor.realFor(5'000), 1'000'000);
    EXPECT_EQ(anchor.realFor(105'000), 1'100'000);
    EXPECT_EQ(anchor.lead(105'000, 1'040'000), 60'000);
    EXPECT_EQ(anchor.lead(5'000, 1'040'000), -40'000);
}

TEST(WallClockAnchorTest, OnlyAProgramFarBehindIsSetBackInStep) {
    struct Case {
        pc::Microseconds behind;
        pc::Microseconds leadAfter;
    };
    const Case cases[] = {
        {pc::kLongestLag, -pc::kLongestLag},  // still raced back to the clock
        {pc::kLongestLag + 1, 0},             // a stall: set in step, not raced
        {2'000'000, 0},
    };
    for (const Case& c : cases) {
        WallClockAnchor anchor;
        anchor.start(0, 0);
        const pc::Microseconds realNow = 500'000 + c.behind;
        anchor.keepUp(500'000, realNow);
        EXPECT_EQ(anchor.lead(500'000, realNow), c.leadAfter) << "behind by " << c.behind;
    }
}

TEST(WallClockAnchorTest, TheBlinkGoesOnThroughAKeyWaitAndVirtualTimeResumesInStep) {
    WallClockAnchor anchor;
    anchor.start(0, 0);
    EXPECT_EQ(anchor.shownTime(100'000, 100'000), 100'000);
    anchor.beginKeyWait(100'000, 100'000);
    // The program is stuck in waitKey at virtual 100 ms; the screen's clock goes on.
    EXPECT_EQ(anchor.shownTime(100'000, 1'100'000), 1'100'000);
    anchor.endKeyWait(100'000, 1'100'000);
    EXPECT_EQ(anchor.shownTime(100'000, 1'100'000), 1'100'000);
    EXPECT_EQ(anchor.lead(100'000, 1'100'000), 0);
    EXPECT_EQ(anchor.shownTime(150'000, 1'150'000), 1'150'000);
}

// Whatever lead or lag the program had when it began to wait, the key puts the clocks
// in step, and the blink goes on from where the wait left it.
TEST(WallClockAnchorTest, AKeyWaitEndsWithTheClocksInStep) {
    struct Case {
        const char* name;
        pc::Microseconds virtualAtWait;
        pc::Microseconds realAtWait;
    };
    const Case cases[] = {
        {"ahead by a frame", 116'000, 100'000},
        {"behind, within the longest lag", 40'000, 100'000},
        {"in step", 100'000, 100'000},
    };
    for (const Case& c : cases) {
        WallClockAnchor anchor;
        anchor.start(0, 0);
        anchor.beginKeyWait(c.virtualAtWait, c.realAtWait);
        const pc::Microseconds shownAtKey = anchor.shownTime(c.virtualAtWait, 2'000'000);
        anchor.endKeyWait(c.virtualAtWait, 2'000'000);
        EXPECT_EQ(anchor.lead(c.virtualAtWait, 2'000'000), 0) << c.name;
        EXPECT_EQ(anchor.shownTime(c.virtualAtWait, 2'000'000), shownAtKey) << c.name;
        EXPECT_EQ(anchor.shownTime(c.virtualAtWait + 30'000, 2'030'000), shownAtKey + 30'000)
            << c.name;
    }
}

TEST(WallClockAnchorTest, TheShownTimeNeverRunsPastTheProgram) {
    WallClockAnchor anchor;
    anchor.start(0, 0);
    // Ahead of the clock: the screen shows the moment the clock has reached.
    EXPECT_EQ(anchor.shownTime(300'000, 100'000), 100'000);
    // Behind it: the program's own moment.
    EXPECT_EQ(anchor.shownTime(50'000, 100'000), 50'000);
}

TEST(WallClockAnchorTest, SkippingAPollLeadPutsTheClocksInStepWithoutAJumpInTheBlink) {
    WallClockAnchor anchor;
    anchor.start(0, 0);
    const pc::Microseconds shownBefore = anchor.shownTime(200'000, 50'000);
    anchor.skipLead(200'000, 50'000);
    EXPECT_EQ(anchor.lead(200'000, 50'000), 0);
    EXPECT_EQ(anchor.shownTime(200'000, 50'000), shownBefore);
    EXPECT_EQ(anchor.shownTime(210'000, 60'000), shownBefore + 10'000);
    // A program behind the clock has no lead to skip.
    anchor.skipLead(200'000, 80'000);
    EXPECT_EQ(anchor.lead(200'000, 80'000), -30'000);
}

}  // namespace
