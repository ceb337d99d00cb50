// The letter quiz run headless with scripted answers: its layouts and frames on screen,
// the judging and feedback of each answer, the space-bar wait and the results it leaves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/course_error.h"
#include "modules/registry_checks.h"
#include "tests/modules/module_test_support.h"
#include "tests/support/module_harness.h"

namespace course {
namespace {

using testing::handedBackAfterQuit;
using testing::inkColours;
using testing::ModuleFixture;
using testing::ModuleRun;
using testing::row;
using testing::runModule;
using ::testing::StartsWith;

constexpr int kBackColour = 1;   // drawColour(2): the back frame, prompt and feedback
constexpr int kFrontColour = 2;  // drawColour(3): the front frame and the right letters
// Set through drawColour(4). The three colours differ, so the set of colours found in a cell tells
// which setting drew it.
constexpr int kQuestionColour = 3;
// The answer prompt at column 4; the blinking mark follows it at column 37.
constexpr const char* kAnswerPrompt = "   Type a letter, then press ENTER.";

// How many records a layout takes for its frame and its introduction. quizRecords writes them in
// this order, since the quiz tells the parts apart by count alone.
struct Variant {
    int frameLines;
    int introLines;
};
// Indexed by variant number less one. Variant 1 has six frame lines and three introduction lines,
// so its first question starts at record 10.
constexpr Variant kVariants[] = {{6, 3}, {5, 5}, {6, 4}};

// Course text for a quiz of the given variant: frame lines, introduction lines, then a
// two-record block per question. Records show from their third character.
std::vector<std::string> quizRecords(int variant, int questions) {
    // The variant must be 1 to 3, because nothing checks the index. A test of a bad variant has to
    // build valid records first and change moduleParam(3) afterwards.
    const Variant& v = kVariants[variant - 1];
    std::vector<std::string> records;
    for (int k = 1; k <= v.frameLines; ++k) {
        // No two blanks in front here: a frame line shows from its first character, unlike the
        // introduction and question records.
        records.push_back("Frame line " + std::to_string(k));
    }
    for (int k = 1; k <= v.introLines; ++k) {
        records.push_back("  Intro line " + std::to_string(k));
    }
    for (int q = 1; q <= questions; ++q) {
        records.push_back("  Question " + std::to_string(q) + " asks");
        // The ">" in the first character ends a question's block. It is not shown itself, but the
        // rest of the record is, from the third character.
        records.push_back("> end of question " + std::to_string(q));
    }
    return records;
}

// Builds a complete starting state for one run. With no questions the records stop after the
// introduction, and with no keys the run halts at the first place that waits for one.
ModuleFixture quizFixture(int variant, int questions, const std::string& answerKey,
                          const std::string& keys) {
    ModuleFixture fixture;
    fixture.records = quizRecords(variant, questions);
    CourseState& state = fixture.state;
    state.textFirst = 1;
    state.moduleParam(1) = std::to_string(questions);
    // The letters the answer field accepts. Another letter, such as E, beeps and is not judged.
    state.moduleParam(2) = "ABCD";
    state.moduleParam(3) = std::to_string(variant);
    // The quiz copies this into state.answerKey, one letter per question. It may be shorter than
    // the number of questions.
    state.moduleParam(4) = answerKey;
    state.drawColour(2) = kBackColour;
    state.drawColour(3) = kFrontColour;
    state.drawColour(4) = kQuestionColour;
    state.spacePrompt = "Press the space bar";
    state.pausePartB = 16;
    state.pausePartC = 32;
    state.pausePartE = 1;
    // The parts letterquiz does not read hold bits of their own, so a pause that reads one
    // shows.
    state.pausePartA = 2;
    state.pausePartD = 4;
    // Differs from the "2539" a finished quiz leaves, so a run that quits early can be told by its
    // unchanged position.
    state.promptPos = "0101";
    fixture.keys = keys;
    return fixture;
}

// One scripted quiz and what it must leave. rightCount is text because the quiz hands the number
// over in insertText(9), while quizResult is a plain number.
struct ScoreCase {
    const char* name;
    int variant;
    int questions;
    const char* answerKey;
    const char* keys;
    const char* rightCount;
    int quizResult;
};

class LetterQuizScore : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(LetterQuizScore, LeavesRightCountAndResultForTheDriver) {
    const ScoreCase& c = GetParam();
    const ModuleFixture fixture = quizFixture(c.variant, c.questions, c.answerKey, c.keys);
    const ModuleRun run = runModule("letterquiz", fixture);
    // The scripts have no {Space} after the last answer, so this also proves that the quiz ends
    // there without waiting for the space bar.
    ASSERT_FALSE(run.keysRanOut);
    EXPECT_EQ(run.handedOffTo, "driver");
    EXPECT_EQ(run.state.insertText(9), c.rightCount);
    EXPECT_EQ(run.state.quizResult, c.quizResult);
    EXPECT_EQ(run.state.promptPos, "2539");
    // Parts B, C and E add up to 49. Adding part A or D as well would give 51 or 53.
    EXPECT_EQ(run.state.pauseMode, 16 + 32 + 1);
    // The registry's own rule, worked out from the starting state, must agree with the sum written
    // out above.
    EXPECT_EQ(run.state.pauseMode, course::checksOf("letterquiz").pauseModeLeft(fixture.state));
    EXPECT_EQ(run.state.answerKey, c.answerKey);
}

// The result turns on the wrong answers and the layout. Variant 1 gives 2 with one wrong and 1
// with two; variant 3 still gives 2 with three wrong and gives 1 with four. Both variant 3 cases
// have one right answer, so the right count cannot be what decides. Question 6 has the key letter
// B: variant 2 takes C as well and counts 6, while variant 1 counts 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, LetterQuizScore,
    ::testing::Values(
        ScoreCase{"variant1_two_wrong", 1, 4, "ABCD",
                  "A{Enter}{Space}B{Enter}{Space}A{Enter}{Space}A{Enter}", "2", 1},
        ScoreCase{"variant1_one_wrong", 1, 4, "ABCD",
                  "A{Enter}{Space}B{Enter}{Space}C{Enter}{Space}A{Enter}", "3", 2},
        ScoreCase{"variant3_three_wrong", 3, 4, "ABCD",
                  "A{Enter}{Space}A{Enter}{Space}A{Enter}{Space}A{Enter}", "1", 2},
        ScoreCase{"variant3_four_wrong", 3, 5, "ABCDA",
                  "B{Enter}{Space}A{Enter}{Space}A{Enter}{Space}A{Enter}{Space}A{Enter}", "1", 1},
        ScoreCase{"variant2_question6_takes_C", 2, 6, "ABCDAB",
                  "A{Enter}{Space}B{Enter}{Space}C{Enter}{Space}D{Enter}{Space}A{Enter}{Space}"
                  "C{Enter}",
                  "6", 2},
        ScoreCase{"variant2_question6_takes_B", 2, 6, "ABCDAB",
                  "A{Enter}{Space}B{Enter}{Space}C{Enter}{Space}D{Enter}{Space}A{Enter}{Space}"
                  "B{Enter}",
                  "6", 2},
        ScoreCase{"variant1_question6_only_key", 1, 6, "ABCDAB",
                  "A{Enter}{Space}B{Enter}{Space}C{Enter}{Space}D{Enter}{Space}A{Enter}{Space}"
                  "C{Enter}",
                  "5", 2},
        ScoreCase{"no_questions", 1, 0, "", "", "0", 2},
        ScoreCase{"key_shorter_than_questions", 1, 3, "AB",
                  "A{Enter}{Space}B{Enter}{Space}A{Enter}", "2", 2},
        ScoreCase{"lower_case_letter_counts", 1, 1, "C", "c{Enter}", "1", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The front frame's inner rectangle (top, left, bottom, right) in pixels per variant.
struct FrameCase {
    int variant;
    // The edges are multiples of 8, the size of a text cell. In variant 1 the frame lines on rows
    // 8 to 13 cover y 56 to 103, inside the rectangle's 48 to 120.
    int top, left, bottom, right;
};

class LetterQuizFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(LetterQuizFrames, DrawsBackAndFrontRingsAroundTheFrameLines) {
    const FrameCase& f = GetParam();
    // Without questions the quiz needs no key and hands off at once, with nothing but the
    // introduction and the frames drawn.
    const ModuleRun run = runModule("letterquiz", quizFixture(f.variant, 0, "", ""));
    ASSERT_EQ(run.handedOffTo, "driver");
    ASSERT_EQ(run.screenMode, 1);
    // Probing at the middle of a side keeps clear of the corners and of the places where the two
    // rings cross.
    const int middleY = (f.top + f.bottom) / 2;
    const int middleX = (f.left + f.right) / 2;

    // The front ring: 5 pixels outside the inner rectangle, also over the back ring.
    EXPECT_EQ(run.pixel(f.left - 3, middleY), kFrontColour);
    EXPECT_EQ(run.pixel(middleX, f.top - 3), kFrontColour);
    EXPECT_EQ(run.pixel(f.right + 3, middleY), kFrontColour);
    EXPECT_EQ(run.pixel(middleX, f.bottom + 3), kFrontColour);
    // This point and the next lie where the rings cross. The back ring's left side covers about
    // left + 5 to left + 10, so left + 7 belongs to both rings, and the front colour shows that
    // the front ring is drawn last.
    EXPECT_EQ(run.pixel(f.left + 7, f.top - 3), kFrontColour);
    EXPECT_EQ(run.pixel(f.right + 2, f.bottom - 7), kFrontColour);
    // The back ring, 10 pixels up and to the right; inside the front rectangle it shows.
    EXPECT_EQ(run.pixel(middleX, f.top - 13), kBackColour);
    EXPECT_EQ(run.pixel(f.right + 13, f.top + 10), kBackColour);
    EXPECT_EQ(run.pixel(f.left + 7, middleY), kBackColour);
    EXPECT_EQ(run.pixel(middleX, f.bottom - 7), kBackColour);
    // Neither ring reaches further.
    EXPECT_EQ(run.pixel(f.right - 3, f.bottom - 2), 0);
    // The front ring ends 5 pixels out and the back ring 15 pixels out at the top and right, so
    // the offsets 7 and 17 fall two pixels beyond them.
    EXPECT_EQ(run.pixel(f.left - 7, middleY), 0);
    EXPECT_EQ(run.pixel(middleX, f.top - 17), 0);
    EXPECT_EQ(run.pixel(f.right + 17, middleY), 0);
    EXPECT_EQ(run.pixel(middleX, f.bottom + 7), 0);
}

INSTANTIATE_TEST_SUITE_P(Variants, LetterQuizFrames,
                         ::testing::Values(FrameCase{1, 48, 56, 120, 256},
                                           FrameCase{2, 64, 40, 128, 288},
                                           FrameCase{3, 48, 56, 120, 272}));

TEST(LetterQuiz, ShowsIntroductionFrameLinesAndTheFirstQuestion) {
    // With no keys the run stops at the first answer prompt, which leaves the opening screen to be
    // read.
    const ModuleRun run = runModule("letterquiz", quizFixture(1, 2, "AB", ""));
    ASSERT_TRUE(run.keysRanOut);
    EXPECT_EQ(row(run, 1), "Intro line 1");
    EXPECT_EQ(row(run, 3), "Intro line 3");
    // The frame lines: their first 21 characters, from column 11.
    EXPECT_EQ(row(run, 8).substr(10), "Frame line 1");
    // The substr drops the ten cells before the text, because the left sides of both rings pass
    // through some of them.
    EXPECT_EQ(row(run, 13).substr(10), "Frame line 6");
    // The question block, marker line included from its third character.
    EXPECT_EQ(row(run, 18), "Question 1 asks");
    EXPECT_EQ(row(run, 19), "end of question 1");
    EXPECT_EQ(inkColours(run, 18, 1), std::set<int>{kQuestionColour});
    // Only the start is compared, since the mark after the prompt blinks and may or may not be
    // showing.
    EXPECT_THAT(row(run, 23), StartsWith(kAnswerPrompt));
    EXPECT_EQ(inkColours(run, 23, 4), std::set<int>{kBackColour});
}

TEST(LetterQuiz, Variant2PlacesIntroductionAtColumn5AndFrameLinesAtColumn9) {
    const ModuleRun run = runModule("letterquiz", quizFixture(2, 1, "A", ""));
    ASSERT_TRUE(run.keysRanOut);
    EXPECT_EQ(row(run, 1), "    Intro line 1");
    EXPECT_EQ(row(run, 5), "    Intro line 5");
    // Variant 2 starts its frame lines two rows lower than variant 1, on row 10, below its five
    // introduction lines.
    EXPECT_EQ(row(run, 10).substr(8), "Frame line 1");
    EXPECT_EQ(row(run, 14).substr(8), "Frame line 5");
}

TEST(LetterQuiz, Variant2IntroductionLineRunsOnToTheNextRow) {
    // 38 characters from column 5: the last two run on to column 1 of the next row, and
    // the next introduction line starts at column 5 of that row.
    ModuleFixture fixture = quizFixture(2, 1, "A", "");
    // Index 5 comes right after variant 2's five frame lines, so this is the first introduction
    // line. Columns 5 to 40 hold 36 of its 38 characters.
    fixture.records[5] = "  abcdefghijklmnopqrstuvwxyz0123456789XY";
    const ModuleRun run = runModule("letterquiz", fixture);
    ASSERT_TRUE(run.keysRanOut);
    EXPECT_EQ(row(run, 1), "    abcdefghijklmnopqrstuvwxyz0123456789");
    // The second line is written from column 5 without blanking the columns before it, so the "XY"
    // stays.
    EXPECT_EQ(row(run, 2), "XY  Intro line 2");
}

TEST(LetterQuiz, RightAnswerSaysSoAndWrongAnswerNamesTheKeyLetter) {
    // There are two questions, so the run halts at the space-bar wait with the feedback still on
    // row 23.
    ModuleRun run = runModule("letterquiz", quizFixture(1, 2, "AB", "A{Enter}"));
    ASSERT_TRUE(run.keysRanOut);
    EXPECT_EQ(row(run, 23), "       That's correct.");

    // After the last question the feedback is still on the screen at the hand-off, so no wait is
    // needed to read it.
    run = runModule("letterquiz", quizFixture(1, 1, "C", "D{Enter}"));
    ASSERT_EQ(run.handedOffTo, "driver");
    EXPECT_EQ(row(run, 23), "       The correct answer is C.");
    EXPECT_EQ(inkColours(run, 23, 8), std::set<int>{kBackColour});
    // Seven blanks and the 22 characters of "The correct answer is " put the key letter in column
    // 30 and the full stop in column 31.
    EXPECT_EQ(inkColours(run, 23, 30), std::set<int>{kFrontColour});
    EXPECT_EQ(inkColours(run, 23, 31), std::set<int>{kBackColour});
}

TEST(LetterQuiz, Variant2Question6WrongAnswerNamesBothLetters) {
    const ModuleRun run = runModule(
        "letterquiz",
        quizFixture(2, 6, "ABCDAB",
                    "A{Enter}{Space}B{Enter}{Space}C{Enter}{Space}D{Enter}{Space}A{Enter}{Space}"
                    "D{Enter}"));
    ASSERT_EQ(run.handedOffTo, "driver");
    // D is neither B nor C, so the count stays at the five earlier right answers.
    EXPECT_EQ(run.state.insertText(9), "5");
    EXPECT_EQ(row(run, 23), "       The correct answer is B or C.");
    EXPECT_EQ(inkColours(run, 23, 30), std::set<int>{kFrontColour});  // B
    EXPECT_EQ(inkColours(run, 23, 32), std::set<int>{kBackColour});   // or
    EXPECT_EQ(inkColours(run, 23, 35), std::set<int>{kFrontColour});  // C
    EXPECT_EQ(inkColours(run, 23, 36), std::set<int>{kBackColour});   // .
}

TEST(LetterQuiz, AnswerKeyShorterThanQuestionsNamesNoLetter) {
    const ModuleRun run =
        runModule("letterquiz", quizFixture(1, 2, "A", "A{Enter}{Space}A{Enter}"));
    ASSERT_EQ(run.handedOffTo, "driver");
    // Question 2 has no key letter, so its A counts as wrong and the sentence has nothing to name.
    EXPECT_EQ(run.state.insertText(9), "1");
    EXPECT_EQ(row(run, 23), "       The correct answer is .");
}

TEST(LetterQuiz, OnlyTheSpaceBarGoesOnBetweenQuestions) {
    // Q does not quit here as it does at the entry pause; the wait swallows it like x and Enter.
    ModuleRun run = runModule("letterquiz", quizFixture(1, 2, "AB", "A{Enter}x{Enter}Q"));
    ASSERT_TRUE(run.keysRanOut);
    EXPECT_EQ(row(run, 25), "       Press the space bar");
    EXPECT_EQ(inkColours(run, 25, 8), std::set<int>{kQuestionColour});
    EXPECT_EQ(row(run, 18), "Question 1 asks");
    EXPECT_EQ(row(run, 23), "       That's correct.");

    // The thrown-away keys do not reach the next answer field: B still answers question 2.
    run = runModule("letterquiz", quizFixture(1, 2, "AB", "A{Enter}x{Enter}Q{Space}"));
    ASSERT_TRUE(run.keysRanOut);
    // Going on also removes the space-bar prompt, not just the old question.
    EXPECT_EQ(row(run, 25), "");
    EXPECT_EQ(row(run, 18), "Question 2 asks");
    EXPECT_EQ(row(run, 19), "end of question 2");
    EXPECT_THAT(row(run, 23), StartsWith(kAnswerPrompt));
}

// The tallest block each layout takes: its last line on the last row cleared between
// questions (questionRow 18 + clearSpan), above the answer prompt.
struct ClearCase {
    // lastClearedRow is where the tall block's marker line stands, and promptRow is the row just
    // below it.
    int variant;
    int lastClearedRow;
    int promptRow;
};

class LetterQuizClearing : public ::testing::TestWithParam<ClearCase> {};

TEST_P(LetterQuizClearing, ClearsTheQuestionRowsOfItsLayoutBetweenQuestions) {
    const ClearCase& c = GetParam();
    ModuleFixture fixture = quizFixture(c.variant, 2, "AB", "A{Enter}{Space}");
    // Asking for no questions gives just the frame and introduction records, to which the tall
    // block and a short second question are added.
    std::vector<std::string> records = quizRecords(c.variant, 0);
    // Fills every row from 18 up to the one before the marker: rows 18 to 21 in variant 1, with
    // the marker on row 22.
    for (int r = 18; r < c.lastClearedRow; ++r) {
        records.push_back("  tall block line " + std::to_string(r));
    }
    records.push_back("> tall block end");
    records.push_back("  Question 2 asks");
    records.push_back("> end of question 2");
    fixture.records = records;
    const ModuleRun run = runModule("letterquiz", fixture);
    ASSERT_TRUE(run.keysRanOut);
    EXPECT_EQ(row(run, 18), "Question 2 asks");
    EXPECT_EQ(row(run, 19), "end of question 2");
    // Question 2 covers rows 18 and 19 itself, so leftovers of the tall block could show only from
    // row 20 on.
    for (int r = 20; r <= c.lastClearedRow; ++r) {
        EXPECT_EQ(row(run, r), "") << "row " << r;
    }
    EXPECT_THAT(row(run, c.promptRow), StartsWith(kAnswerPrompt));
}

INSTANTIATE_TEST_SUITE_P(Layouts, LetterQuizClearing,
                         ::testing::Values(ClearCase{1, 22, 23}, ClearCase{2, 22, 23},
                                           ClearCase{3, 23, 24}));

TEST(LetterQuiz, LetterOutsideTheAcceptedLettersBeepsAndIsNotJudged) {
    // A run with a right answer makes no sound, so the tones of the runs below must come from the
    // refused letters.
    const ModuleRun quiet = runModule("letterquiz", quizFixture(1, 1, "A", "A{Enter}"));
    ASSERT_EQ(quiet.handedOffTo, "driver");
    EXPECT_TRUE(quiet.tones.empty());

    const ModuleRun run = runModule("letterquiz", quizFixture(1, 1, "A", "E{Enter}A{Enter}"));
    ASSERT_EQ(run.handedOffTo, "driver");
    EXPECT_FALSE(run.tones.empty());
    EXPECT_EQ(run.state.insertText(9), "1");
    EXPECT_EQ(row(run, 23), "       That's correct.");

    // A second letter beeps too: the field holds one letter, and that one is judged.
    const ModuleRun second = runModule("letterquiz", quizFixture(1, 1, "A", "AB{Enter}"));
    ASSERT_EQ(second.handedOffTo, "driver");
    // Exactly one tone: the A is accepted silently and just the extra B beeps.
    EXPECT_EQ(second.tones.size(), 1u);
    EXPECT_EQ(second.state.insertText(9), "1");
}

TEST(LetterQuiz, QuitAtTheEntryPauseStillTakesTheAnswerKey) {
    ModuleFixture fixture = quizFixture(1, 4, "ABCD", "Q");
    // This mode makes the quiz pause on entry, so the Q is read there and not in an answer field.
    fixture.state.pauseMode = 3;
    // A value no run here would count, so finding it afterwards shows that quitting did not write
    // a score.
    fixture.state.insertText(9) = "7";
    const ModuleRun run = runModule("letterquiz", fixture);
    ASSERT_TRUE(handedBackAfterQuit(run, "0101"));
    EXPECT_EQ(run.state.answerKey, "ABCD");
    EXPECT_EQ(run.state.insertText(9), "7");
    // Finished quizzes leave 1 or 2, so 0 means that no result was set.
    EXPECT_EQ(run.state.quizResult, 0);
}

TEST(LetterQuiz, LayoutVariantOutsideOneToThreeIsRefusedBeforeThePause) {
    // The numbers just outside the range, then an empty text and one that is not a number.
    for (const char* variant : {"0", "4", "", "x"}) {
        ModuleFixture fixture = quizFixture(1, 1, "A", "");
        // Set after the fixture is built, because quizRecords needs a valid variant to look up its
        // line counts.
        fixture.state.moduleParam(3) = variant;
        fixture.state.pauseMode = 1;  // a pause run first would wait for keys that never come
        // Caught by hand so that a failure can name the variant, and the loop then goes on to the
        // next one.
        try {
            runModule("letterquiz", fixture);
            ADD_FAILURE() << "variant \"" << variant << "\" was accepted";
        } catch (const CourseError& error) {
            // The message must name the parameter; otherwise a CourseError raised for some other
            // reason would pass.
            EXPECT_NE(std::string(error.what()).find("moduleParam3"), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
}  // namespace course
