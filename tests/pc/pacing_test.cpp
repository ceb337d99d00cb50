// The pace of the emulated PC on a wall clock, as the window and the browser keep it: when
// the program is slept and for how long, when a frame is wanted and due, the blink
// through a key wait, and the tones placed on the wall clock.
#include "pc/pacing.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace pc {
namespace {

constexpr Microseconds kSecond = 1'000'000;

// The program as a front end meets it: each helper is the calls the console makes into
// its front end, at a wall-clock moment the test gives.
struct Program {
    // The program began at virtual 0 at wall-clock 0 (its first call, with nothing spent).
    Program() { pacing.programCalled(0, screen, 0); }

    // The program spent time up to `virtualNow` (timePassed).
    void spent(Microseconds virtualNow, Microseconds realNow) {
        pacing.programCalled(virtualNow, screen, realNow);
        pacing.timeSpent(virtualNow, screen, realNow);
    }
    // The program polled and found no key, then paid for the poll up to `virtualNow`.
    void polled(Microseconds virtualNow, Microseconds realNow) {
        pacing.programCalled(virtualNow - kEmptyPollCost, screen, realNow);
        pacing.pollFoundNothing();
        spent(virtualNow, realNow);
    }
    // The frame wanted at `realNow` went out at once.
    void present(Microseconds virtualNow, Microseconds realNow) {
        pacing.framePresented(pacing.frameToPresent(screen, virtualNow, realNow), realNow);
    }
    // A character written to the text screen.
    void write() { screen.putCharacter(0, 0, 'A'); }

    Pacing pacing;
    Adapter screen;
};

TEST(PacingTest, TheFirstCallStartsTheClockWhereTheProgramsFirstSpendingBegan) {
    // The first statement was a clear of the whole p.screen, 132.5 ms of the console's time:
    // it is slept on the wall clock like every later one.
    Pacing first;
    first.programCalled(132'500, Adapter(), kSecond);
    EXPECT_EQ(first.realFor(132'500), kSecond + 132'500);
    EXPECT_TRUE(first.farAhead(132'500, kSecond));
}

TEST(PacingTest, TheProgramIsSleptOnlyWhenFurtherAheadThanItMay) {
    struct Case {
        const char* name;
        bool polls;              // the lead was run up by empty polls, else by the program's work
        Microseconds lead;       // ahead of the wall clock (negative: behind)
        Microseconds workAfter;  // spent after the polls
        bool keyCame;            // a key reached the keyboard just now
        bool farAhead;
        std::optional<Microseconds> sleepFor;  // none: it goes on now
        Microseconds leadAfter;
    };
    const Case cases[] = {
        {"working, less than a frame ahead", false, 16'000, 0, false, false, 16'000, 16'000},
        {"working, a frame ahead", false, kFrameInterval, 0, false, true, kFrameInterval,
         kFrameInterval},
        {"polling, 150 ms ahead", true, 150'000, 0, false, false, 150'000, 150'000},
        {"polling, 200 ms ahead", true, 200'000, 0, false, true, 200'000, 200'000},
        {"polling, a key: the lead is skipped", true, 200'000, 0, true, false, std::nullopt, 0},
        {"a delay after polls, a key: only the polls' lead is skipped", true, 150'000, 500'000,
         true, true, 500'000 - kFrameInterval, 500'000},
        {"working, a key: it looks a frame sooner", false, 20'000, 0, true, true,
         20'000 - kFrameInterval, 20'000},
        {"working, a key, within a frame of its time", false, 17'000, 0, true, true, std::nullopt,
         17'000},
        {"less than a millisecond ahead", false, 900, 0, false, false, std::nullopt, 900},
        {"behind, within the longest lag: raced back", false, -50'000, 0, false, false,
         std::nullopt, -50'000},
        {"stalled: set back in step", false, -150'000, 0, false, false, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        Program p;
        const Microseconds realNow = 10 * kSecond;
        Microseconds virtualNow = realNow + c.lead;
        if (c.polls) {
            p.polled(virtualNow - kEmptyPollCost, realNow);
            p.polled(virtualNow, realNow);
        } else {
            p.spent(virtualNow, realNow);
        }
        if (c.workAfter > 0) {
            virtualNow += c.workAfter;
            p.spent(virtualNow, realNow);
        }
        if (c.keyCame)
            p.pacing.keyTyped(p.screen, realNow);
        EXPECT_EQ(p.pacing.idle(), c.polls && c.workAfter == 0) << c.name;
        EXPECT_EQ(p.pacing.farAhead(virtualNow, realNow), c.farAhead) << c.name;
        const CatchUpStep step = p.pacing.catchUp(virtualNow, realNow, c.keyCame);
        EXPECT_EQ(step.goOn, !c.sleepFor) << c.name;
        if (c.sleepFor) {
            EXPECT_EQ(step.wakeAt, realNow + *c.sleepFor) << c.name;
        }
        EXPECT_EQ(p.pacing.realFor(virtualNow) - realNow, c.leadAfter) << c.name;
    }
}

// The answer field polls idly up to 200 ms ahead and draws its blinking mark there; a key
// that comes while the mark waits for its moment brings it at once, and the letter the
// key puts on the screen goes out at once too, though a frame has just gone out.
TEST(PacingTest, AKeyShowsAtOnceWhereTheProgramDrewAheadOnEmptyPolls) {
    Program p;
    const Microseconds start = kSecond;
    p.spent(start, start);
    p.present(start, start);
    p.polled(start + 120'000, start);
    p.polled(start + 125'000, start);
    // The mark, 125 ms ahead: its frame is due when its moment comes.
    p.write();
    p.spent(start + 125'100, start);
    EXPECT_EQ(p.pacing.frameBeforeMovingOn(p.screen, start + 125'100, start), start + 125'000);
    // A key 30 ms on: the mark's frame is due now, and the program goes on in step.
    const Microseconds key = start + 30'000;
    p.pacing.keyTyped(p.screen, key);
    EXPECT_EQ(p.pacing.frameBeforeMovingOn(p.screen, start + 125'100, key), key);
    p.present(start + 125'100, key);
    EXPECT_FALSE(p.pacing.farAhead(start + 125'100, key));
    // The program's next poll takes the key at once, and it writes the letter.
    p.screen.putCharacter(0, 1, 'C');
    p.spent(start + 125'200, key + 100);
    EXPECT_EQ(p.pacing.frameDue(p.screen, key + 100), key + 100) << "at once, not on the grid";
    p.present(start + 125'200, key + 200);
    // What follows the answer is on a grid that starts from it.
    p.write();
    p.spent(start + 130'000, key + 4'000);
    EXPECT_EQ(p.pacing.frameDue(p.screen, key + 4'000), key + 200 + kFrameInterval);
}

TEST(PacingTest, DuringAnAnimationOnlyTheChangeAfterAKeyLeavesTheGrid) {
    Program p;
    const Microseconds start = kSecond;
    p.spent(start, start);
    p.present(start, start);
    // A frame of the animation waits for its grid point.
    p.write();
    p.spent(start + 5'000, start + 5'000);
    const Microseconds gridPoint = start + kFrameInterval;
    EXPECT_EQ(p.pacing.frameDue(p.screen, start + 5'000), gridPoint);
    p.pacing.keyTyped(p.screen, start + 6'000);
    EXPECT_EQ(p.pacing.frameDue(p.screen, start + 6'000), gridPoint)
        << "a change made before the key keeps its point";
    p.screen.putCharacter(0, 1, 'B');
    p.spent(start + 7'000, start + 7'000);
    EXPECT_EQ(p.pacing.frameDue(p.screen, start + 7'000), start + 5'000)
        << "the change after the key is due at once";
}

// Each case starts from a screen presented at wall-clock 1 s with the program in step,
// does what it names, and asks at `realNow` with the program at `virtualNow`.
TEST(PacingTest, AFrameIsWantedForAChangeARedrawOrAFlipOfAVisibleBlink) {
    struct Case {
        const char* name;
        std::function<void(Program&)> act;
        Microseconds virtualNow;
        Microseconds realNow;
        bool wanted;
        Microseconds due;  // when wanted
        bool whole;
    };
    const Case cases[] = {
        {"nothing changed", [](Program&) {}, 2 * kSecond, 2 * kSecond, false, 0, false},
        {"a change the program made ahead of the wall clock: due at its moment",
         [](Program& t) {
             t.spent(kSecond + 110'000, kSecond + 100'000);
             t.write();
             t.spent(kSecond + 110'100, kSecond + 100'000);
         },
         kSecond + 110'100, kSecond + 100'000, true, kSecond + 110'000, false},
        {"a change a few ms after the last frame: due on the 60 Hz grid",
         [](Program& t) {
             t.spent(kSecond + 5'000, kSecond + 5'000);
             t.write();
             t.spent(kSecond + 5'100, kSecond + 5'100);
         },
         kSecond + 5'100, kSecond + 5'100, true, kSecond + kFrameInterval, false},
        {"the picture lost: a whole frame now", [](Program& t) { t.pacing.redrawWanted(); },
         kSecond + 40'000, kSecond + 40'000, true, kSecond + 40'000, true},
        {"the cursor shown, before its flip",
         [](Program& t) {
             t.screen.setCursorVisible(true);
             t.spent(kSecond + 1'000, kSecond + 1'000);
             t.present(kSecond + 1'000, kSecond + 1'000);
         },
         kSecond + 60'000, kSecond + 60'000, false, 0, false},
        {"the cursor shown, after its flip: now",
         [](Program& t) {
             t.screen.setCursorVisible(true);
             t.spent(kSecond + 1'000, kSecond + 1'000);
             t.present(kSecond + 1'000, kSecond + 1'000);
         },
         kSecond + 140'000, kSecond + 140'000, true, kSecond + 140'000, false},
        {"blinking text on the graphics p.screen blinks not",
         [](Program& t) {
             t.screen.enterMode(kGraphicsMode, 40);
             t.screen.setAttribute(0x87);
             t.screen.putCharacter(0, 0, 'A');
             t.spent(kSecond + 1'000, kSecond + 1'000);
             t.present(kSecond + 1'000, kSecond + 1'000);
         },
         kSecond + 140'000, kSecond + 140'000, false, 0, false},
    };
    for (const Case& c : cases) {
        Program p;
        p.spent(kSecond, kSecond);
        p.present(kSecond, kSecond);
        c.act(p);
        EXPECT_EQ(p.pacing.frameWanted(p.screen, c.virtualNow, c.realNow), c.wanted) << c.name;
        if (!c.wanted)
            continue;
        EXPECT_EQ(p.pacing.frameDue(p.screen, c.realNow), c.due) << c.name;
        EXPECT_EQ(p.pacing.frameDueNow(p.screen, c.virtualNow, c.realNow), c.due <= c.realNow)
            << c.name;
        EXPECT_EQ(p.pacing.frameToPresent(p.screen, c.virtualNow, c.realNow).whole, c.whole)
            << c.name;
    }
}

TEST(PacingTest, AFrameWithAChangeGoesOutBeforeTheProgramMovesPastItsMoment) {
    Program p;
    // An animation: a frame at 1 s, then a change 5 ms later, due at the next grid point.
    p.spent(kSecond, kSecond);
    p.present(kSecond, kSecond);
    p.spent(kSecond + 5'000, kSecond + 5'000);
    p.write();
    p.spent(kSecond + 5'100, kSecond + 5'100);
    const Microseconds gridPoint = kSecond + kFrameInterval;
    struct Case {
        const char* name;
        Microseconds nextVirtual;
        std::optional<Microseconds> frameFirst;
    };
    const Case cases[] = {
        {"the next work still falls on that frame", gridPoint - 1'000, std::nullopt},
        {"the next work falls on its moment", gridPoint, std::nullopt},
        {"the next work falls after it: the frame goes out first", gridPoint + 1, gridPoint},
    };
    for (const Case& c : cases)
        EXPECT_EQ(p.pacing.frameBeforeMovingOn(p.screen, c.nextVirtual, kSecond + 5'200),
                  c.frameFirst)
            << c.name;
    p.present(kSecond + 5'100, gridPoint);
    EXPECT_EQ(p.pacing.frameBeforeMovingOn(p.screen, gridPoint + 50'000, gridPoint), std::nullopt)
        << "nothing waits once it is out";
}

TEST(PacingTest, TheCursorBlinksThroughAKeyWaitAndTheKeyPutsTheClocksInStep) {
    Program p;
    p.screen.setCursorVisible(true);
    // The program waits for a key 10 ms ahead of the wall clock, at virtual 1 s.
    p.spent(kSecond, kSecond - 10'000);
    p.present(kSecond, kSecond - 10'000);
    p.pacing.keyWaitBegins(kSecond, kSecond - 10'000);
    // Its clock stands still; the blink goes on with the wall clock, flip after flip.
    Microseconds realNow = kSecond - 10'000;
    for (int flip = 0; flip < 4; ++flip) {
        const std::optional<Microseconds> untilFlip =
            p.pacing.untilBlinkFlip(p.screen, kSecond, realNow);
        ASSERT_TRUE(untilFlip) << "flip " << flip;
        EXPECT_GT(*untilFlip, 0) << "flip " << flip;
        EXPECT_LE(*untilFlip, 8 * kFrameInterval) << "flip " << flip;
        EXPECT_FALSE(p.pacing.frameWanted(p.screen, kSecond, realNow + *untilFlip - 1))
            << "flip " << flip;
        realNow += *untilFlip;
        EXPECT_TRUE(p.pacing.frameDueNow(p.screen, kSecond, realNow)) << "flip " << flip;
        p.present(kSecond, realNow);
    }
    // The key comes: the program's next work is due at once, not 10 ms on.
    p.pacing.keyWaitEnds(kSecond, realNow + 3'000);
    EXPECT_EQ(p.pacing.realFor(kSecond), realNow + 3'000);
    EXPECT_FALSE(p.pacing.frameWanted(p.screen, kSecond, realNow + 3'000))
        << "the blink goes on without a jump";
}

TEST(PacingTest, AFrontEndThatPresentsItselfWakesForTheFrameTheBlinkOrItsOwnMoment) {
    Program p;
    const Microseconds until = kSecond + 500'000;
    p.spent(kSecond, kSecond);
    p.present(kSecond, kSecond);
    EXPECT_EQ(p.pacing.nextWake(p.screen, kSecond, kSecond, until), until) << "nothing due";

    // A change made 10 ms ahead of the wall clock, after stillness: its own moment.
    p.spent(kSecond + 200'000, kSecond + 190'000);
    p.write();
    p.spent(kSecond + 200'100, kSecond + 190'000);
    EXPECT_EQ(p.pacing.nextWake(p.screen, kSecond + 200'100, kSecond + 190'000, until),
              kSecond + 200'000);
    p.present(kSecond + 200'100, kSecond + 200'000);

    // The cursor shown: its next flip, on the screen's clock.
    p.screen.setCursorVisible(true);
    p.spent(kSecond + 300'000, kSecond + 300'000);
    p.present(kSecond + 300'000, kSecond + 300'000);
    const std::optional<Microseconds> untilFlip =
        p.pacing.untilBlinkFlip(p.screen, kSecond + 300'000, kSecond + 300'000);
    ASSERT_TRUE(untilFlip);
    EXPECT_EQ(kSecond + 300'000 + *untilFlip, nextBlinkFlip(kSecond + 300'000));
    EXPECT_EQ(p.pacing.nextWake(p.screen, kSecond + 300'000, kSecond + 300'000, until),
              nextBlinkFlip(kSecond + 300'000));
    EXPECT_EQ(p.pacing.nextWake(p.screen, kSecond + 300'000, kSecond + 300'000, kSecond + 301'000),
              kSecond + 301'000)
        << "its own moment first";
}

TEST(PacingTest, TonesArePlacedOnTheWallClockEachHandedOnOnce) {
    Program p;
    // A stall of 150 ms: the clocks are set in step, and the tones follow them.
    p.spent(kSecond, kSecond + 150'000);
    std::vector<ToneSegment> log = {{kSecond, 800.0, 250'000}};
    const std::vector<WallClockTone> first = p.pacing.newTones(log);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].start, kSecond + 150'000);
    EXPECT_EQ(first[0].end, kSecond + 400'000);
    EXPECT_EQ(first[0].frequencyHz, 800.0);
    EXPECT_TRUE(p.pacing.newTones(log).empty()) << "handed on already";
    log.push_back({kSecond + 250'000, 400.0, 100'000});
    const std::vector<WallClockTone> second = p.pacing.newTones(log);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].start, kSecond + 400'000);
    // A log begun afresh is handed on from its start.
    const std::vector<WallClockTone> fresh = p.pacing.newTones({{kSecond, 600.0, 50'000}});
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0].frequencyHz, 600.0);
}

}  // namespace
}  // namespace pc
