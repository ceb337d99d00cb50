// The headless front end playing a key script against a program's polls: keys typed
// ahead or on a wait, {wait N} in virtual time, and the end of the script.
#include <gtest/gtest.h>

#include <functional>

#include "frontends/headless/headless_front_end.h"
#include "pc/console.h"

namespace {

// Plays short key scripts against a console and checks which keys arrive, when they arrive on the
// virtual clock, and how a program ends once the script is used up. HeadlessRun joins a front end
// to its console and starts the script; a test then polls, waits or delays in the program's place.
// The end of the script reaches the program as pc::InputEnded, which endMessage turns into text to
// compare.
class HeadlessRun {
  public:
    explicit HeadlessRun(const char* script)
        : frontEnd(headless::parseKeyScript(script, "test")), console(frontEnd) {
        frontEnd.start(console);
    }

    // Polls until the keyboard is empty, as a program does before it waits.
    std::string drain() {
        std::string drained;
        // An empty string means no key is ready, so the first empty poll ends the loop; a key
        // typed because of that poll is left for the next call.
        for (std::string key; !(key = console.pollKey()).empty();)
            drained += key;
        return drained;
    }

    // Declared before the console, which is constructed from it; swapping the two members would
    // hand the console a front end that does not exist yet.
    headless::HeadlessFrontEnd frontEnd;
    pc::Console console;
};

std::string endMessage(const std::function<void()>& program) {
    try {
        program();
    } catch (const pc::InputEnded& ended) {
        return ended.what();
    }
    // Differs from the messages of pc::InputEnded, so a test can tell a normal return from a stop.
    return "the program went on";
}

TEST(HeadlessFrontEndTest, TypedAheadKeysWaitBeforeTheProgramStarts) {
    HeadlessRun run("{ahead}ab{/ahead}c");
    // Two, not three: "c" stands outside the {ahead} block and is typed once the program waits.
    EXPECT_EQ(run.console.keyboard().buffered(), 2u);
    EXPECT_EQ(run.console.waitKey(), "a");
    EXPECT_EQ(run.console.waitKey(), "b");
    EXPECT_EQ(run.console.waitKey(), "c");
}

TEST(HeadlessFrontEndTest, KeysTypedOnAWaitSurviveADrainedKeyboard) {
    HeadlessRun run("{ahead}x{/ahead}y");
    EXPECT_EQ(run.drain(), "x");            // the typed-ahead key is drained ...
    EXPECT_EQ(run.console.waitKey(), "y");  // ... the next one comes for the wait
}

TEST(HeadlessFrontEndTest, AKeyIsTypedWhenTheProgramFindsTheKeyboardEmpty) {
    HeadlessRun run("y");
    EXPECT_EQ(run.console.keyboard().buffered(), 0u);
    EXPECT_EQ(run.console.pollKey(), "");
    EXPECT_EQ(run.console.pollKey(), "y");
}

TEST(HeadlessFrontEndTest, AWaitHoldsTheNextKeyBackInVirtualTime) {
    HeadlessRun run("a{wait 1000}b");
    EXPECT_EQ(run.console.waitKey(), "a");
    const pc::Microseconds typedA = run.console.clock().now();
    EXPECT_EQ(run.console.waitKey(), "b");
    const pc::Microseconds waited = run.console.clock().now() - typedA;
    EXPECT_GE(waited, 1'000'000);
    // The second key may come up to two empty polls late, because the wait can end between polls.
    EXPECT_LE(waited, 1'000'000 + 2 * pc::kEmptyPollCost);
}

TEST(HeadlessFrontEndTest, TypedAheadKeysAfterAWaitLandWhileTheProgramIsBusy) {
    HeadlessRun run("{ahead}{wait 300}z{/ahead}");
    // The first delay ends inside the 300 ms wait and the second passes it, so "z" lands although
    // the program has not polled at all.
    run.console.delayLoop(200);
    EXPECT_EQ(run.console.keyboard().buffered(), 0u);
    run.console.delayLoop(200);
    EXPECT_EQ(run.console.keyboard().buffered(), 1u);
}

TEST(HeadlessFrontEndTest, TypingAheadIntoAFullBufferLosesKeys) {
    HeadlessRun run("{ahead}ABCDEFGHIJKLMNOPQRST{/ahead}");
    // Twenty letters are typed, but the buffer holds 15: A to O stay and P to T are dropped.
    EXPECT_EQ(run.drain(), "ABCDEFGHIJKLMNO");
}

TEST(HeadlessFrontEndTest, WaitingForAKeyAfterTheScriptEndsStopsTheProgram) {
    HeadlessRun run("a");
    EXPECT_EQ(run.console.waitKey(), "a");
    EXPECT_EQ(endMessage([&] { run.console.waitKey(); }),
              "key script ran out while the program waited for a key (waitKey)");
}

TEST(HeadlessFrontEndTest, BusyPollingAfterTheScriptEndsStopsTheProgramAfterTwoSeconds) {
    HeadlessRun run("");
    // Twice the polls that two seconds hold: a front end that never stops the program
    // fails here instead of polling for ever.
    constexpr long kPollsInFourSeconds = 2 * headless::kLongestIdlePolling / pc::kEmptyPollCost;
    EXPECT_EQ(endMessage([&] {
                  for (long poll = 0; poll < kPollsInFourSeconds; ++poll)
                      run.console.pollKey();
              }),
              "key script ran out while the program waited for a key (pollKey)");
    const pc::Microseconds stoppedAt = run.console.clock().now();
    EXPECT_GE(stoppedAt, headless::kLongestIdlePolling);
    EXPECT_LE(stoppedAt, headless::kLongestIdlePolling + pc::kEmptyPollCost);
}

TEST(HeadlessFrontEndTest, DrainingAndOccasionalPollsGoOnAfterTheScriptEnds) {
    HeadlessRun run("");
    EXPECT_EQ(endMessage([&] {
                  // Each frame makes one empty poll and then delays, so polls spread out like this
                  // must not count as a busy wait.
                  for (int frame = 0; frame < 100; ++frame) {
                      run.drain();
                      run.console.delayLoop(100);
                  }
              }),
              "the program went on");
}

TEST(HeadlessFrontEndTest, PollingWithALittleWorkInBetweenIsStillABusyWait) {
    HeadlessRun run("");
    EXPECT_NE(endMessage([&] {
                  // The loop has no bound of its own; pc::InputEnded is what ends it.
                  for (int poll = 0;; ++poll) {
                      run.console.pollKey();
                      if (poll % 50 == 0)
                          run.console.writeText("*");
                  }
              }),
              "the program went on");
}

}  // namespace
