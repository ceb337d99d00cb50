// The speaker as the program meets it through the console: foreground music makes the
// program wait, background music queues behind what still plays, beeps join the queue.
#include <gtest/gtest.h>

#include "pc/console.h"

namespace {

// Does nothing on either call, so virtual time moves only through what the tests ask of the
// console.
class SilentFrontEnd : public pc::FrontEnd {
  public:
    void timePassed(pc::Console&) override {}
    void keyboardEmpty(pc::Console&, bool) override {}
};

class SpeakerTest : public testing::Test {
  protected:
    // Declared before the console, which is constructed from it.
    SilentFrontEnd frontEnd;
    pc::Console console{frontEnd};

    pc::Microseconds now() const { return console.clock().now(); }
    const std::vector<pc::ToneSegment>& tones() const { return console.speaker().tones(); }
};

// 14 semitones above 440 Hz: 440 * 2^(14/12).
constexpr double kN60Hz = 987.7666;

// A quarter note takes 500,000 microseconds and sounds for 7/8 of it, 437,500. The program also
// waits out the silent last eighth, so three notes end at 1,500,000.
TEST_F(SpeakerTest, ForegroundNotesPlayInTurnWhileTheProgramWaits) {
    console.playTones("l4cde");
    ASSERT_EQ(tones().size(), 3u);
    EXPECT_EQ(tones()[0].start, 0);
    EXPECT_EQ(tones()[1].start, 500'000);
    EXPECT_EQ(tones()[2].start, 1'000'000);
    EXPECT_EQ(tones()[2].duration, 437'500);
    EXPECT_EQ(now(), 1'500'000);
}

// A whole note takes 2,000,000 and sounds for 1,750,000. The second is asked for at 500,000 but
// starts where the first one's full length ends.
TEST_F(SpeakerTest, BackgroundNotesLetTheProgramGoOnAndQueueBehindEachOther) {
    console.playTones("mbl1n60");
    EXPECT_EQ(now(), 0);
    console.delayLoop(500);
    console.playTones("n60");  // MB and L1 are still in force
    EXPECT_EQ(now(), 500'000);
    ASSERT_EQ(tones().size(), 2u);
    // The frequency is copied from the tone itself, so this checks start and duration exactly and
    // leaves the pitch to the tolerance below.
    EXPECT_EQ(tones()[0], (pc::ToneSegment{0, tones()[0].frequencyHz, 1'750'000}));
    EXPECT_NEAR(tones()[0].frequencyHz, kN60Hz, 0.001);
    EXPECT_EQ(tones()[1].start, 2'000'000);
}

TEST_F(SpeakerTest, ForegroundMusicWaitsForTheBackgroundMusicAhead) {
    console.playTones("mbl1n60");
    console.playTones("mfl4c");
    ASSERT_EQ(tones().size(), 2u);
    EXPECT_EQ(tones()[1].start, 2'000'000);
    EXPECT_EQ(now(), 2'500'000);
}

// The first note is over at 500,000, so the second starts at the current time and not at the end
// of the old queue.
TEST_F(SpeakerTest, MusicAfterTheQueueHasEmptiedStartsAtOnce) {
    console.playTones("mbl4c");
    console.delayLoop(2000);
    console.playTones("c");
    EXPECT_EQ(tones()[1].start, 2'000'000);
}

// The quarter rest and n0 take 500,000 each: the notes start at 0 and 1,500,000.
TEST_F(SpeakerTest, RestsLeaveGapsAndAreNotLogged) {
    console.playTones("c p4 n0 c");
    ASSERT_EQ(tones().size(), 2u);
    EXPECT_EQ(tones()[1].start, 1'500'000);
    EXPECT_EQ(now(), 2'000'000);
}

// The whole note queued at 250,000 ends at 2,250,000. The beep starts there, and the program waits
// for its end even though the music was in the background.
TEST_F(SpeakerTest, BeepSoundsAQuarterSecondAfterQueuedMusic) {
    console.beep();
    EXPECT_EQ(tones().back(), (pc::ToneSegment{0, 800.0, 250'000}));
    EXPECT_EQ(now(), 250'000);

    console.playTones("mbl1n60");
    console.beep();
    EXPECT_EQ(tones().back(), (pc::ToneSegment{2'250'000, 800.0, 250'000}));
    EXPECT_EQ(now(), 2'500'000);
}

// Neither the valid c before the bad x nor the o2 takes effect; in octave 2 the a would be 220 Hz.
TEST_F(SpeakerTest, AMalformedMacroPlaysNothingAndKeepsTheState) {
    EXPECT_THROW(console.playTones("o2 c x"), pc::ConsoleError);
    EXPECT_TRUE(tones().empty());
    console.playTones("a");
    EXPECT_NEAR(tones()[0].frequencyHz, 880.0, 0.001);  // still octave 4
}

// A pass costs 1,000 microseconds; zero or negative counts cost nothing.
TEST_F(SpeakerTest, DelayLoopsChargeTheirPasses) {
    console.delayLoop(1000);
    EXPECT_EQ(now(), 1'000'000);
    console.delayLoop(0);
    console.delayLoop(-5);
    EXPECT_EQ(now(), 1'000'000);
}

}  // namespace
