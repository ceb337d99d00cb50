// The window's clocks: virtual time held against the wall clock, catching up after a
// stall, key waits and skipped poll leads that keep the blink going without a jump.
#include <gtest/gtest.h>

#include "frontends/window/pacing.h"

namespace {

using window::Pacer;

TEST(PacerTest, VirtualTimeFallsDueOnTheWallClockFromTheAnchor) {
    Pacer pacer;
    pacer.start(5'000, 1'000'000);
    EXPECT_EQ(pacer.realFor(5'000), 1'000'000);
    EXPECT_EQ(pacer.realFor(105'000), 1'100'000);
    EXPECT_EQ(pacer.lead(105'000, 1'040'000), 60'000);
    EXPECT_EQ(pacer.lead(5'000, 1'040'000), -40'000);
}

TEST(PacerTest, OnlyAProgramFarBehindIsSetBackInStep) {
    struct Case {
        pc::Microseconds behind;
        pc::Microseconds leadAfter;
    };
    const Case cases[] = {
        {window::kLongestLag, -window::kLongestLag},  // still raced back to the clock
        {window::kLongestLag + 1, 0},                 // a stall: set in step, not raced
        {2'000'000, 0},
    };
    for (const Case& c : cases) {
        Pacer pacer;
        pacer.start(0, 0);
        const pc::Microseconds realNow = 500'000 + c.behind;
        pacer.keepUp(500'000, realNow);
        EXPECT_EQ(pacer.lead(500'000, realNow), c.leadAfter) << "behind by " << c.behind;
    }
}

TEST(PacerTest, TheBlinkGoesOnThroughAKeyWaitAndVirtualTimeResumesInStep) {
    Pacer pacer;
    pacer.start(0, 0);
    EXPECT_EQ(pacer.shownTime(100'000, 100'000), 100'000);
    pacer.beginKeyWait(100'000, 100'000);
    // The program is stuck in waitKey at virtual 100 ms; the screen's clock goes on.
    EXPECT_EQ(pacer.shownTime(100'000, 1'100'000), 1'100'000);
    pacer.endKeyWait(1'100'000);
    EXPECT_EQ(pacer.shownTime(100'000, 1'100'000), 1'100'000);
    EXPECT_EQ(pacer.lead(100'000, 1'100'000), 0);
    EXPECT_EQ(pacer.shownTime(150'000, 1'150'000), 1'150'000);
}

TEST(PacerTest, TheShownTimeNeverRunsPastTheProgram) {
    Pacer pacer;
    pacer.start(0, 0);
    // Ahead of the clock: the screen shows the moment the clock has reached.
    EXPECT_EQ(pacer.shownTime(300'000, 100'000), 100'000);
    // Behind it: the program's own moment.
    EXPECT_EQ(pacer.shownTime(50'000, 100'000), 50'000);
}

TEST(PacerTest, SkippingAPollLeadPutsTheClocksInStepWithoutAJumpInTheBlink) {
    Pacer pacer;
    pacer.start(0, 0);
    const pc::Microseconds shownBefore = pacer.shownTime(200'000, 50'000);
    pacer.skipLead(200'000, 50'000);
    EXPECT_EQ(pacer.lead(200'000, 50'000), 0);
    EXPECT_EQ(pacer.shownTime(200'000, 50'000), shownBefore);
    EXPECT_EQ(pacer.shownTime(210'000, 60'000), shownBefore + 10'000);
    // A program behind the clock has no lead to skip.
    pacer.skipLead(200'000, 80'000);
    EXPECT_EQ(pacer.lead(200'000, 80'000), -30'000);
}

}  // namespace
