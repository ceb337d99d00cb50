// The feature or benefit statements quiz run headless with scripted letters: the page,
// the answer field's refusals, the marks and the feedback of each kind, and the hand-off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/course_error.h"
#include "modules/bcfquiz/answer_kind.h"
#include "modules/registry_checks.h"
#include "tests/modules/module_test_support.h"
#include "tests/support/module_harness.h"

namespace course {
namespace {

using testing::blankScreen;
using testing::handedBackAfterQuit;
using testing::ModuleFixture;
using testing::ModuleRun;
using testing::row;
using testing::runModule;

// Records 1 to 15 are the page, 16 to 23 the feature feedback, 24 to 26 the benefit
// feedback.
std::vector<std::string> quizRecords() {
    // A record's position fixes its row: record n is shown on row n + 2, so record 5 (statement A)
    // lands on row 7 and record 15 ("Answer:") on row 17. The empty records keep those distances;
    // taking one out would shift the rows that the tests read.
    std::vector<std::string> records = {
        "Which statements are features?",
        "",
        "",
        "Type their letters.",
        "A It is light to carry",
        "B It weighs two kilos",
        "C It has a steel frame",
        "D You save on freight",
        "E It lasts for years",
        "F It folds to half size",
        "",
        "",
        "",
        "",
        "Answer:",
    };
    // The three texts differ in their placeholders: one "&", then two, then none. With five more
    // lines the block has eight records, which fill rows 14 to 21 and so run over the answer row
    // 17.
    records.push_back("Features: &");
    records.push_back("You picked & and & again");
    records.push_back("No placeholder here");
    for (int k = 4; k <= 8; ++k) {
        records.push_back("feature line " + std::to_string(k));
    }
    // The second benefit record is longer than the 34 characters expected on screen, so the cut
    // must come after the list is put in: with "A,D,E" the row ends in "longe", with "A" in
    // "longer th".
    records.push_back("Benefits: &");
    records.push_back("Benefit & line 2, a line longer than 34");
    records.push_back("benefit end");
    return records;
}

ModuleFixture quizFixture(const std::string& keys) {
    ModuleFixture fixture;
    fixture.records = quizRecords();
    fixture.state.textFirst = 1;
    fixture.state.textLast = 26;
    fixture.state.pausePartB = 16;
    fixture.state.pausePartC = 64;
    // The parts bcfquiz does not read hold bits of their own, so a pause that reads one shows.
    fixture.state.pausePartA = 2;
    fixture.state.pausePartD = 4;
    fixture.state.pausePartE = 8;
    fixture.state.promptPos = "0101";
    fixture.keys = keys;
    return fixture;
}

TEST(BcfQuizClassify, SortsLettersByKindInTypedOrder) {
    struct Case {
        const char* answer;
        AnswerKind kind;
    };
    // B, C and F are the features. One of them is enough to make the whole answer a feature
    // answer, and then the benefit letters drop out of the list: "DAFE" leaves only "F". Without a
    // feature letter the list holds the full answer.
    const Case cases[] = {
        {"ADE", {false, "A,D,E"}}, {"EB", {true, "B"}},   {"FCB", {true, "F,C,B"}},
        {"A", {false, "A"}},       {"DAFE", {true, "F"}}, {"ABCDEF", {true, "B,C,F"}},
        {"", {false, ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(classifyAnswer(c.answer), c.kind) << c.answer;
    }
}

TEST(BcfQuizClassify, ReplacesOnlyTheFirstPlaceholder) {
    EXPECT_EQ(insertShownList("Features: &", "B,F"), "Features: B,F");
    EXPECT_EQ(insertShownList("& and & again", "A"), "A and & again");
    EXPECT_EQ(insertShownList("No placeholder here", "A"), "No placeholder here");
    EXPECT_EQ(insertShownList("&", "A,D,E"), "A,D,E");
}

TEST(BcfQuiz, ShowsThePageWithItsCornerAndTheAnswerField) {
    // The script has no {Enter}, so the run stops inside the answer field and the page can be read
    // before any feedback covers it.
    const ModuleRun run = runModule("bcfquiz", quizFixture("A"));
    ASSERT_TRUE(run.keysRanOut);
    ASSERT_EQ(run.screenMode, 1);
    EXPECT_EQ(row(run, 3), "    Which statements are features?");
    EXPECT_EQ(row(run, 7), "    A It is light to carry");
    EXPECT_EQ(row(run, 12), "    F It folds to half size");
    EXPECT_EQ(row(run, 17).substr(0, 14), "    Answer:   ");
    // Four blanks of margin, the seven characters of "Answer:" and three more blanks make 14, so
    // the first typed letter stands at index 14, which is column 15.
    EXPECT_EQ(row(run, 17).substr(14, 1), "A");
    // The double corner along the top and left edges, in colour 3.
    for (const auto& [x, y] : {std::pair{10, 10}, {319, 10}, {200, 12}, {10, 199}, {12, 150}}) {
        EXPECT_EQ(run.pixel(x, y), 3) << x << "," << y;
    }
    // Points between the two lines (x = 11, y = 11) and just outside them must stay in the
    // background colour, which tells a double line from a thick one.
    for (const auto& [x, y] : {std::pair{11, 100}, {100, 11}, {9, 9}, {13, 100}}) {
        EXPECT_EQ(run.pixel(x, y), 0) << x << "," << y;
    }
}

// One scripted answer and what it leaves on screen. The two feedback rows are compared whole, so
// they also fix the four-blank margin and the cut on the right; beeps counts the refused keys.
struct AnswerCase {
    const char* name;
    const char* keys;
    bool features;
    const char* firstLine;   // row 14
    const char* secondLine;  // row 15
    std::size_t beeps;
};

class BcfQuizAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(BcfQuizAnswer, MarksTheKindAndFillsTheFeedback) {
    const AnswerCase& c = GetParam();
    const ModuleFixture fixture = quizFixture(c.keys);
    const ModuleRun run = runModule("bcfquiz", fixture);
    ASSERT_FALSE(run.keysRanOut);
    EXPECT_EQ(run.handedOffTo, "driver");
    EXPECT_EQ(run.tones.size(), c.beeps);
    EXPECT_EQ(run.state.lastKeyCode, 13);
    EXPECT_EQ(run.state.promptPos, "2539");
    // The 1 comes from the module, not from the fixture: 16 + 64 + 1 = 81. Reading pausePartA by
    // mistake would add 2. The next line holds the registry's own formula to the same result, so a
    // change to the module's pause has to be made in both places.
    EXPECT_EQ(run.state.pauseMode, 16 + 64 + 1);
    EXPECT_EQ(run.state.pauseMode, course::checksOf("bcfquiz").pauseModeLeft(fixture.state));

    const char featureMark = c.features ? 'F' : ' ';
    const char benefitMark = c.features ? ' ' : 'B';
    // Rows 7 to 12 hold statements A to F, so the features B, C and F are on rows 8, 9 and 12. The
    // mark goes to each statement of the kind, typed or not: "EB" puts an F beside B, C and F and
    // leaves the benefits unmarked.
    for (int r = 7; r <= 12; ++r) {
        const bool feature = r == 8 || r == 9 || r == 12;
        EXPECT_EQ(row(run, r).at(3), feature ? featureMark : benefitMark) << "row " << r;
    }
    EXPECT_EQ(row(run, 14), c.firstLine);
    EXPECT_EQ(row(run, 15), c.secondLine);
    if (c.features) {
        EXPECT_EQ(row(run, 16), "    No placeholder here");
        EXPECT_EQ(row(run, 21), "    feature line 8");
    } else {
        EXPECT_EQ(row(run, 16), "    benefit end");
        EXPECT_EQ(row(run, 17), "");  // the answer row, blanked
        EXPECT_EQ(row(run, 18), "");
    }
}

// The name of each case becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Cases, BcfQuizAnswer,
    ::testing::Values(AnswerCase{"benefits_ADE", "ADE{Enter}", false, "    Benefits: A,D,E",
                                 "    Benefit A,D,E line 2, a line longe", 0},
                      AnswerCase{"feature_among_benefits", "EB{Enter}", true, "    Features: B",
                                 "    You picked B and & again", 0},
                      AnswerCase{"typed_order_kept", "FCB{Enter}", true, "    Features: F,C,B",
                                 "    You picked F,C,B and & again", 0},
                      AnswerCase{"all_six", "ABCDEF{Enter}", true, "    Features: B,C,F",
                                 "    You picked B,C,F and & again", 0},
                      AnswerCase{"repeat_after_folding_beeps", "aA{Enter}", false,
                                 "    Benefits: A", "    Benefit A line 2, a line longer th", 1},
                      AnswerCase{"keys_outside_A_to_F_beep", "AG1{Up}{Enter}", false,
                                 "    Benefits: A", "    Benefit A line 2, a line longer th", 3},
                      // F2 is one extended key that beeps, not "RUN" and an Enter that
                      // would hand the answer in.
                      AnswerCase{"function_key_beeps_once", "A{F2}D{Enter}", false,
                                 "    Benefits: A,D", "    Benefit A,D line 2, a line longer", 1},
                      AnswerCase{"backspace_takes_back", "AB{Backspace}{Enter}", false,
                                 "    Benefits: A", "    Benefit A line 2, a line longer th", 0},
                      AnswerCase{"enter_on_emptied_field_beeps", "A{Backspace}{Enter}D{Enter}",
                                 false, "    Benefits: D", "    Benefit D line 2, a line longer th",
                                 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BcfQuiz, BackspaceRemovesTheLetterFromTheScreen) {
    const ModuleRun run = runModule("bcfquiz", quizFixture("AB{Backspace}"));
    ASSERT_TRUE(run.keysRanOut);
    // The rest of the row holds no capital B, so finding one means that the removed letter was
    // left on screen.
    const std::string answerRow = row(run, 17);
    EXPECT_EQ(answerRow.substr(14, 1), "A");
    EXPECT_EQ(answerRow.find('B'), std::string::npos) << answerRow;
}

TEST(BcfQuiz, QuitAtThePauseDrawsNothingAndLeavesTheEndSettings) {
    ModuleFixture fixture = quizFixture("Q");
    fixture.state.pauseMode = 3;
    const ModuleRun run = runModule("bcfquiz", fixture);
    ASSERT_TRUE(handedBackAfterQuit(run, "0101"));
    EXPECT_TRUE(blankScreen(run));
}

TEST(BcfQuiz, BenefitFeedbackTooLongForTheScreenIsRefusedBeforeThePause) {
    ModuleFixture fixture = quizFixture("");
    fixture.state.pauseMode = 1;  // a pause run first would wait for keys that never come
    for (int k = 0; k < 10; ++k) {
        fixture.records.push_back("more benefit text");
    }
    // With the ten added records, record 36 exists too. The second run is therefore refused for
    // the length of the block, 13 rows from row 14, and not for a record that cannot be read.
    fixture.state.textLast = 35;  // 12 feedback records: rows 14 to 25
    EXPECT_TRUE(runModule("bcfquiz", fixture).keysRanOut);
    fixture.state.textLast = 36;
    try {
        runModule("bcfquiz", fixture);
        ADD_FAILURE() << "a 13-record feedback block was accepted";
    } catch (const CourseError& error) {
        EXPECT_NE(std::string(error.what()).find("textLast 36"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace course
