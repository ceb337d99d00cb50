// The page pause and key reader: the kind taken from the pause mode, the keys each kind
// accepts, quitting, the prompt blanked, and the showcase entry pause and prompt.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "framework/course_error.h"
#include "framework/page_pause.h"
#include "pc/keyboard.h"
#include "tests/framework/test_module.h"

namespace course {
namespace {

using testing::lifeCycle;
using testing::ModuleFixture;
using testing::ModuleRun;
using testing::runSteps;
using testing::TestModule;

// The kind is the mode's lowest four bits, whatever lies above them: 35 is 32 + 3 and gives 3,
// while 16 and 32 have those bits clear and give 0. Negative modes count in two's complement, so
// -1 has all its bits set and gives 15, and -16 gives 0.
TEST(PauseKind, IsTheLowFourBitsOfTheSixteenBitMode) {
    const std::pair<int, int> cases[] = {{0, 0},  {3, 3},   {16, 0},  {32, 0}, {17, 1},
                                         {19, 3}, {-1, 15}, {-16, 0}, {35, 3}, {65535, 15}};
    for (const auto& [mode, kind] : cases)
        EXPECT_EQ(pauseKindOf(mode), kind) << "mode " << mode;
}

TEST(PauseKeys, EachKindEndsItsWaitOnItsOwnKeys) {
    using enum PauseKeyVerdict;
    const std::string up = pc::extendedKey(pc::kUpScanCode);
    // Kind 1 ends on space alone, kind 3 on space or as a quit on Q, and the other kinds tried end
    // on whatever key comes, Q included. Kind 0 accepts a key here although the page pause does
    // not wait for it, because the showcase entry pause does wait with that kind.
    const struct {
        int kind;
        std::string key;
        PauseKeyVerdict verdict;
    } cases[] = {
        {1, " ", EndWait}, {1, "Q", KeepWaiting}, {1, up, KeepWaiting}, {1, "\r", KeepWaiting},
        {3, " ", EndWait}, {3, "Q", Quit},        {3, up, KeepWaiting}, {3, "X", KeepWaiting},
        {2, up, EndWait},  {2, "Q", EndWait},     {4, "x", EndWait},    {15, "\r", EndWait},
        {0, "x", EndWait},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(judgePauseKey(c.kind, c.key), c.verdict) << "kind " << c.kind << " key " << c.key;
    }
}

TEST(ReadKey, FoldsLowerCaseLettersOnly) {
    EXPECT_EQ(foldKey("q"), "Q");
    EXPECT_EQ(foldKey("z"), "Z");
    // In ASCII "{" comes right after "z" and "`" right before "a", so these two catch a letter
    // range that is one too wide at either end.
    EXPECT_EQ(foldKey("{"), "{");
    EXPECT_EQ(foldKey("`"), "`");
    EXPECT_EQ(foldKey(pc::extendedKey(pc::kF1ScanCode)), pc::extendedKey(pc::kF1ScanCode));
}

// Row and column count from 1 and must agree with the "2410" that pauseFixture puts in promptPos.
// In the results row 24 is screenText[23], and column 10 leaves nine spaces before the prompt.
constexpr int kPromptRow = 24;
constexpr int kPromptColumn = 10;
const std::string kPrompt = "PRESS SPACE";

// The page the previous program left: its prompt at row 24, column 10.
void leavePrompt(TestModule& m) {
    m.moveCursor(kPromptRow, kPromptColumn);
    m.writeText(kPrompt);
}

// The prompt shown, then the usual life cycle with "CONTENT" on row 1 as the content.
TestModule::Steps pageAfterPrompt() {
    return [](TestModule& m) {
        // The prompt has to be on the screen before lifeCycle starts, since its page pause is what
        // blanks it.
        leavePrompt(m);
        lifeCycle([](TestModule& content) {
            content.moveCursor(1, 1);
            content.writeText("CONTENT");
        })(m);
    };
}

ModuleFixture pauseFixture(int pauseMode, const std::string& keys, int quitOnEntry = 0) {
    ModuleFixture fixture;
    fixture.state.pauseMode = pauseMode;
    fixture.state.promptPos = "2410";
    fixture.state.promptText = kPrompt;
    fixture.state.quitRequested = quitOnEntry;
    // No case expects kind 7, so a kind that matches after the run was stored by the pause and not
    // left over from here.
    fixture.state.pauseKind = 7;
    fixture.keys = keys;
    return fixture;
}

struct PauseCase {
    const char* name;
    int pauseMode;
    const char* keys;
    int quitOnEntry;
    bool waits;       // the prompt is blanked (the pause waited)
    bool keysRunOut;  // still waiting when the keys ran out
    // Checked only when the pause came to an end; a run whose keys ran out returns before this is
    // compared.
    int quitAfter;
    int kindAfter;
};

class PagePauseCases : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PagePauseCases, WaitsForTheKeysOfItsKindAndConsumesTheMode) {
    const PauseCase& c = GetParam();
    const ModuleRun run =
        runSteps(pageAfterPrompt(), pauseFixture(c.pauseMode, c.keys, c.quitOnEntry));
    // The later checks depend on how the run ended, so a mismatch here stops the case at once.
    ASSERT_EQ(run.keysRanOut, c.keysRunOut);
    // Checked for runs that are still waiting too, so the kind must be stored before the first key
    // is read.
    EXPECT_EQ(run.state.pauseKind, c.kindAfter);
    if (c.keysRunOut) {
        // While the pause waits the prompt stays on the screen; it is blanked only once a key has
        // ended the wait.
        EXPECT_EQ(run.screenText[kPromptRow - 1], std::string(kPromptColumn - 1, ' ') + kPrompt);
        return;
    }
    EXPECT_EQ(run.handedOffTo, "driver");
    EXPECT_EQ(run.state.pauseMode, 0);
    EXPECT_EQ(run.state.quitRequested, c.quitAfter);
    EXPECT_EQ(run.state.promptPos, "2410");
    // A blanked row reads as an empty string, while an untouched one keeps its nine leading spaces
    // and the prompt.
    EXPECT_EQ(run.screenText[kPromptRow - 1],
              c.waits ? "" : std::string(kPromptColumn - 1, ' ') + kPrompt);
    // With quitRequested set, lifeCycle skips the content and goes straight to the hand-off, so
    // row 1 stays empty.
    EXPECT_EQ(run.screenText[0], c.quitAfter ? "" : "CONTENT");
}

// A pause that waits settles quitRequested afresh: mode 17 is kind 1 and turns -1 into 0 on space,
// and mode 19 is kind 3 and turns 0 into -1 on q. Kind 0 does not wait and leaves a -1 as it was.
// In "Qx{Up} " the first three keys are passed over and the space ends the wait.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PagePauseCases,
    ::testing::Values(PauseCase{"mode0_no_wait_quit_kept", 0, "", -1, false, false, -1, 0},
                      PauseCase{"mode16_no_wait", 16, "", 0, false, false, 0, 0},
                      PauseCase{"mode32_no_wait_quit_kept", 32, "", -1, false, false, -1, 0},
                      PauseCase{"kind1_only_space_ends", 1, "Qx{Up} ", 0, true, false, 0, 1},
                      PauseCase{"kind1_q_does_not_quit", 1, "Q", 0, true, true, 0, 1},
                      PauseCase{"mode17_like_kind1", 17, "x ", -1, true, false, 0, 1},
                      PauseCase{"kind3_space_clears_quit", 3, " ", -1, true, false, 0, 3},
                      PauseCase{"kind3_capital_q_quits", 3, "Q", 0, true, false, -1, 3},
                      PauseCase{"mode19_lower_q_quits", 19, "x{Up}q", 0, true, false, -1, 3},
                      PauseCase{"kind3_cursor_key_ignored", 3, "{Up}", 0, true, true, 0, 3},
                      PauseCase{"kind2_cursor_key_ends", 2, "{Up}", -1, true, false, 0, 2},
                      PauseCase{"kind2_function_key_ends", 2, "{F1}", 0, true, false, 0, 2},
                      PauseCase{"mode_minus1_kind15_any_key", -1, "x", 0, true, false, 0, 15},
                      PauseCase{"kind2_type_ahead_ends_at_once", 2, "{ahead}x{/ahead}", 0, true,
                                false, 0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PagePause, EmptyPromptTextBlanksNothingButMovesTheCursor) {
    ModuleFixture fixture = pauseFixture(2, "x");
    fixture.state.promptText = "";
    const ModuleRun run = runSteps(
        [](TestModule& m) {
            leavePrompt(m);
            m.pagePause();
            // The star marks where the pause left the cursor: it replaces the P in column 10, and
            // the rest of the prompt still stands because there was no text length to blank.
            m.writeText("*");
            m.handOff(m.state.nextProgram);
        },
        fixture);
    EXPECT_EQ(run.screenText[kPromptRow - 1],
              std::string(kPromptColumn - 1, ' ') + "*" + kPrompt.substr(1));
}

TEST(PagePause, APromptPositionOffTheScreenIsACourseErrorNamingIt) {
    ModuleFixture fixture = pauseFixture(2, "x");
    fixture.state.promptPos = "0";
    try {
        runSteps(lifeCycle(), fixture);
        FAIL() << "no error";
    } catch (const CourseError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("promptPos \"0\""));
    }
}

TEST(ShowcaseEntryPause, WaitsByTheLastKindEvenWhenThePauseModeIsZero) {
    ModuleFixture fixture = pauseFixture(0, "x{Up}Q ");
    // Pause mode 0 would mean no wait, so the wait can only come from this stored kind. Under kind
    // 1 the x, the cursor key and the Q are passed over, and the final space ends it.
    fixture.state.pauseKind = 1;
    const ModuleRun run = runSteps(
        [](TestModule& m) {
            leavePrompt(m);
            m.showcaseEntryPause();
            m.handOff(m.state.nextProgram);
        },
        fixture);
    ASSERT_EQ(run.handedOffTo, "driver");
    EXPECT_EQ(run.state.pauseKind, 1);
    EXPECT_EQ(run.state.pauseMode, 0);
    EXPECT_EQ(run.screenText[kPromptRow - 1], "");
}

TEST(ShowcaseEntryPause, KindZeroWaitsForAnyKey) {
    ModuleFixture fixture = pauseFixture(0, "");
    fixture.state.pauseKind = 0;
    const auto steps = [](TestModule& m) {
        m.showcaseEntryPause();
        m.handOff(m.state.nextProgram);
    };
    // Running out of keys proves that the entry pause really waits for kind 0; without this run,
    // the second one would also pass if there were no pause at all.
    EXPECT_TRUE(runSteps(steps, fixture).keysRanOut);
    fixture.keys = "{Up}";
    EXPECT_EQ(runSteps(steps, fixture).handedOffTo, "driver");
}

TEST(ShowcaseContinuePrompt, DiscardsTypeAheadThenTakesAnyKeyAndBlanksItself) {
    const auto steps = [](TestModule& m) {
        m.showcaseContinuePrompt();
        m.handOff(m.state.nextProgram);
    };
    // The only key is typed ahead. The page pause of kind 2 accepts such a key, but this prompt
    // throws it away and goes on waiting until the keys run out.
    ModuleFixture fixture = pauseFixture(0, "{ahead}x{/ahead}");
    const ModuleRun waiting = runSteps(steps, fixture);
    ASSERT_TRUE(waiting.keysRanOut);
    // Index 24 is row 25, the last one, and the 18 spaces put the text at column 19.
    EXPECT_EQ(waiting.screenText[24], std::string(18, ' ') + "Space Bar continues.");

    // The y comes after a wait, when the typed-ahead x has already been discarded, so it is the
    // key that ends the prompt.
    fixture.keys = "{ahead}x{/ahead}{wait 100}y";
    fixture.state.quitRequested = 0;
    const ModuleRun done = runSteps(steps, fixture);
    ASSERT_EQ(done.handedOffTo, "driver");
    EXPECT_EQ(done.screenText[24], "");
    EXPECT_EQ(done.state.quitRequested, 0);
}

}  // namespace
}  // namespace course
