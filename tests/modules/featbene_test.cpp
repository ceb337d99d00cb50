// The featbene module run headless: the heading, both picture screens with their
// statements, the F or B answers as the learner types them, the fixed verdicts and the
// state it leaves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "framework/course_error.h"
#include "modules/registry_checks.h"
#include "tests/modules/graphics_page_checks.h"
#include "tests/modules/module_test_support.h"
#include "tests/support/module_harness.h"

namespace course::featbene_test {
namespace {

using testing::ExpectedLine;
using testing::handedBackAfterQuit;
using ::testing::HasSubstr;
using testing::inkColour;
using testing::ModuleFixture;
using testing::ModuleRun;
using testing::pictureAt;
using testing::row;
using testing::runModule;
using testing::StripedPicture;

// Record 1 lies before the page.
constexpr int kFirst = 2;
constexpr int kHeadingColour = 1;
constexpr int kAnswerColour = 2;
constexpr int kTextColour = 3;
constexpr std::string_view kSpacePrompt = "Press the space bar";

struct PlacedPicture {
    const char* name;
    int x;
    int y;
    StripedPicture picture;
};

// Screen 1's pictures, then screen 2's, each told apart by its size and stripes.
constexpr std::array<PlacedPicture, 8> kPictures{{
    {"TENT.SCR", 16, 52, {20, 6, 1, 2}},
    {"COTT.SCR", 16, 90, {24, 5, 2, 1}},
    {"BRSH.SCR", 16, 130, {12, 6, 1, 3}},
    {"SOAP.SCR", 16, 162, {28, 4, 3, 1}},
    {"TRUK.SCR", 16, 42, {32, 6, 2, 3}},
    {"GASP.SCR", 16, 90, {16, 5, 3, 2}},
    {"INSR.SCR", 16, 124, {20, 6, 1, 2}},
    {"COMP.SCR", 16, 162, {12, 4, 2, 1}},
}};

// Characters 1..3 are never shown; 4..36 fit on the row, 37..40 ("endK") run on.
std::string headingRecord(int k) {
    const std::string digit = std::to_string(k);
    return "<" + digit + ">Heading " + digit + " abcdefghijklmnopqrstuvwend" + digit;
}
std::string headingShown(int k) {
    return headingRecord(k).substr(3, 33);
}

// A 40-character record; only its first 25 characters are shown.
std::string statementRecord(int n) {
    std::string text = "S" + std::string(n < 10 ? "0" : "") + std::to_string(n) + " ";
    for (char c = 'a'; text.size() < 40; c = c == 'z' ? 'a' : static_cast<char>(c + 1)) {
        text += c;
    }
    return text;
}
std::string statementShown(int n) {
    return statementRecord(n).substr(0, 25);
}

ModuleFixture featBeneFixture(int textLastOffset, const std::string& keys) {
    ModuleFixture fixture;
    fixture.records.push_back("not on this page");
    for (int k = 1; k <= 4; ++k) {
        fixture.records.push_back(headingRecord(k));
    }
    for (int n = kFirst + 4; n <= kFirst + 40; ++n) {
        fixture.records.push_back(statementRecord(n));
    }
    CourseState& state = fixture.state;
    state.textFirst = kFirst;
    state.textLast = kFirst + textLastOffset;
    state.colourTable(8) = 0;
    state.paletteNumber = 1;
    state.drawColour(2) = kHeadingColour;
    state.drawColour(3) = kAnswerColour;
    state.drawColour(4) = kTextColour;
    state.spacePrompt = std::string(kSpacePrompt);
    state.pausePartB = 16;
    state.pausePartC = 2;
    state.pausePartE = 32;
    // The parts featbene does not read hold bits of their own, so a pause that reads one shows.
    state.pausePartA = 4;
    state.pausePartD = 8;
    state.promptPos = "2520";
    for (const PlacedPicture& placed : kPictures) {
        fixture.pictures[placed.name] = testing::stripedPictureFile(placed.picture);
    }
    fixture.keys = keys;
    return fixture;
}

constexpr int kScreen2Lines = 4;
const std::string kBothScreens = "fbfb bbff";

void expectHeading(const ModuleRun& run) {
    EXPECT_EQ(row(run, 1), ExpectedLine().put(8, headingShown(1)).str());
    for (int k = 2; k <= 4; ++k) {
        EXPECT_EQ(
            row(run, k),
            ExpectedLine().put(1, "end" + std::to_string(k - 1)).put(8, headingShown(k)).str());
    }
    EXPECT_EQ(row(run, 5), "end4");
    EXPECT_EQ(inkColour(run, 1, 8), kHeadingColour);
}

TEST(FeatBene, FirstScreenShowsStatementsAnswersAndFixedVerdicts) {
    const ModuleRun run = runModule("featbene", featBeneFixture(22, "fbfb"));
    ASSERT_TRUE(run.keysRanOut);
    EXPECT_EQ(run.screenMode, 1);
    expectHeading(run);
    // Screen 1's verdicts are benefit, feature, benefit, feature, whatever was typed.
    std::array<ExpectedLine, 26> rows;
    for (int r = 8; r <= 22; ++r) {
        rows[r].put(14, statementShown(kFirst + 4 + r - 8));
    }
    rows[8].put(13, "F");
    rows[13].put(13, "B");
    rows[17].put(13, "F");
    rows[21].put(13, "B");
    rows[9].put(23, "This is a Benefit");
    rows[14].put(23, "This is a Feature");
    rows[18].put(23, "This is a Benefit");
    rows[22].put(23, "This is a Feature");
    rows[25].put(8, kSpacePrompt);
    for (int r = 6; r <= 25; ++r) {
        EXPECT_EQ(row(run, r), rows[r].str()) << "row " << r;
    }
    EXPECT_EQ(inkColour(run, 8, 14), kTextColour);
    EXPECT_EQ(inkColour(run, 8, 13), kAnswerColour);
    EXPECT_EQ(inkColour(run, 9, 23), kAnswerColour);
    EXPECT_EQ(inkColour(run, 25, 8), kTextColour);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(pictureAt(run, kPictures[i].picture, kPictures[i].x, kPictures[i].y))
            << kPictures[i].name;
    }
    EXPECT_TRUE(run.tones.empty());
}

TEST(FeatBene, SecondScreenReplacesTheFirstBelowTheHeading) {
    const ModuleRun run = runModule("featbene", featBeneFixture(22, kBothScreens));
    ASSERT_FALSE(run.keysRanOut);
    EXPECT_EQ(run.handedOffTo, "driver");
    expectHeading(run);
    std::array<ExpectedLine, 26> rows;
    for (int i = 0; i < kScreen2Lines; ++i) {
        rows[8 + i].put(14, statementShown(kFirst + 19 + i));
    }
    rows[8].put(13, "B");
    rows[13].put(13, "B");
    rows[16].put(13, "F");
    rows[21].put(13, "F");
    rows[10].put(23, "This is a Feature");
    rows[14].put(23, "This is a Benefit");
    rows[19].put(23, "This is a Benefit");
    rows[22].put(23, "This is a Feature");
    for (int r = 6; r <= 25; ++r) {
        EXPECT_EQ(row(run, r), rows[r].str()) << "row " << r;
    }
    for (int i = 4; i < 8; ++i) {
        EXPECT_TRUE(pictureAt(run, kPictures[i].picture, kPictures[i].x, kPictures[i].y))
            << kPictures[i].name;
    }
    // Screen 1's pictures were blanked with everything below the heading.
    EXPECT_TRUE(testing::blankAt(run, kPictures[0].picture, kPictures[0].x, kPictures[0].y));
    EXPECT_TRUE(testing::blankAt(run, kPictures[2].picture, kPictures[2].x, kPictures[2].y));
    EXPECT_TRUE(run.tones.empty());
}

TEST(FeatBene, LeavesThePromptPositionPauseModeAndTextColour) {
    ModuleFixture fixture = featBeneFixture(22, kBothScreens);
    fixture.state.textColourCell = 1;
    const ModuleRun run = runModule("featbene", fixture);
    ASSERT_FALSE(run.keysRanOut);
    CourseState expected = fixture.state;
    expected.promptPos = "2539";
    expected.pauseMode = 16 + 2 + 32;
    EXPECT_EQ(run.state.pauseMode, course::checksOf("featbene").pauseModeLeft(fixture.state));
    expected.textColourCell = kTextColour;
    EXPECT_EQ(run.state, expected);
}

// One key at the first picture, then the keys run out: what the answer place, the prompt
// row and the next picture's answer place show, and how many beeps sounded.
struct KeyCase {
    const char* name;
    const char* keys;
    char answerPlace;
    char echo;
    bool nextPictureAsked;
    std::size_t beeps;
};

class FeatBeneKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(FeatBeneKeys, FirstAnswer) {
    const KeyCase& c = GetParam();
    const ModuleRun run = runModule("featbene", featBeneFixture(22, c.keys));
    ASSERT_TRUE(run.keysRanOut);
    EXPECT_EQ(row(run, 8).at(12), c.answerPlace);
    EXPECT_EQ(row(run, 25),
              ExpectedLine().put(25, "Type F or B - ").put(39, std::string(1, c.echo)).str());
    EXPECT_EQ(row(run, 13).size() > 12 ? row(run, 13).at(12) : ' ', c.nextPictureAsked ? '_' : ' ');
    EXPECT_EQ(run.tones.size(), c.beeps);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FeatBeneKeys,
    ::testing::Values(
        KeyCase{"LowerCaseBIsACapital", "b", 'B', ' ', true, 0},
        KeyCase{"LowerCaseFIsACapital", "f", 'F', ' ', true, 0},
        KeyCase{"CapitalB", "B", 'B', ' ', true, 0},
        KeyCase{"NothingTypedYet", "", '_', ' ', false, 0},
        // Outside "A".."z": a beep before anything is shown, and the question again.
        KeyCase{"HomeKeyBeeps", "{Home}", '_', ' ', false, 1},
        KeyCase{"CursorKeyBeeps", "{Up}", '_', ' ', false, 1},
        // The driver cleared the function keys: F1 is one extended key, not "LIST ".
        KeyCase{"FunctionKeyBeeps", "{F1}", '_', ' ', false, 1},
        KeyCase{"AtSignBeeps", "@", '_', ' ', false, 1},
        KeyCase{"OpeningBraceBeeps", "{{", '_', ' ', false, 1},
        KeyCase{"DigitBeeps", "5", '_', ' ', false, 1},
        // Inside "A".."z" but not B or F: shown, refused, the underscore written again.
        KeyCase{"LetterAShownThenRefused", "a", '_', 'A', false, 1},
        KeyCase{"OpeningBracketShownThenRefused", "[", '_', '[', false, 1},
        KeyCase{"BackquoteIsNotFolded", "`", '_', '`', false, 1},
        KeyCase{"LowerCaseZFoldedThenRefused", "z", '_', 'Z', false, 1},
        KeyCase{"RefusedThenAccepted", "ab", 'B', ' ', true, 1},
        // Keys waiting before the prompt is shown are thrown away.
        KeyCase{"KeysTypedAheadAreThrownAway", "{ahead}b{/ahead}f", 'F', ' ', true, 0}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// F1 among them: the driver cleared the function keys, so it types no "LIST " whose blank
// would end the wait.
TEST(FeatBene, SpaceBarWaitSwallowsEveryOtherKeySilently) {
    const ModuleRun waiting = runModule("featbene", featBeneFixture(22, "fbfbxq{Enter}{Down}{F1}"));
    ASSERT_TRUE(waiting.keysRanOut);
    EXPECT_EQ(row(waiting, 25), ExpectedLine().put(8, kSpacePrompt).str());
    EXPECT_EQ(
        row(waiting, 9),
        ExpectedLine().put(14, statementShown(kFirst + 5)).put(23, "This is a Benefit").str());
    EXPECT_TRUE(waiting.tones.empty());

    const ModuleRun finished =
        runModule("featbene", featBeneFixture(22, "fbfbxq{Enter}{Down}{F1} bbff"));
    ASSERT_FALSE(finished.keysRanOut);
    EXPECT_EQ(row(finished, 10).substr(22), "This is a Feature");
    EXPECT_TRUE(finished.tones.empty());
}

// Screen 2 shows the records textFirst + 19 .. textLast from row 8 on: none when textLast
// lies below textFirst + 19, yet the pictures and the exercise still come.
class FeatBeneScreen2Lines : public ::testing::TestWithParam<int> {};

TEST_P(FeatBeneScreen2Lines, ShowsTheRecordsUpToTextLast) {
    const int textLastOffset = GetParam();
    const int lines = std::max(0, textLastOffset - 18);
    const ModuleRun run = runModule("featbene", featBeneFixture(textLastOffset, kBothScreens));
    ASSERT_FALSE(run.keysRanOut);
    // Columns 14..22 are never overwritten by a verdict.
    for (int r = 8; r <= 23; ++r) {
        const std::string expected =
            r < 8 + lines ? statementShown(kFirst + 19 + r - 8).substr(0, 9) : "";
        const std::string shown = row(run, r).size() > 13 ? row(run, r).substr(13, 9) : "";
        EXPECT_EQ(shown.substr(0, shown.find_last_not_of(' ') + 1), expected) << "row " << r;
    }
    EXPECT_EQ(row(run, 22).substr(22), "This is a Feature");
    EXPECT_TRUE(pictureAt(run, kPictures[7].picture, kPictures[7].x, kPictures[7].y));
}

INSTANTIATE_TEST_SUITE_P(TextLast, FeatBeneScreen2Lines, ::testing::Values(10, 18, 19, 22, 33));

// With eighteen lines the last two reach the prompt rows: the prompt and its blanking cut
// row 25's line at column 25, and the blanking of row 24 after each key cuts row 24's.
TEST(FeatBene, EighteenLinesReachRow25) {
    const ModuleRun run = runModule("featbene", featBeneFixture(36, kBothScreens));
    ASSERT_FALSE(run.keysRanOut);
    EXPECT_EQ(row(run, 24), ExpectedLine().put(25, statementShown(kFirst + 35).substr(11)).str());
    EXPECT_EQ(row(run, 25),
              ExpectedLine().put(14, statementShown(kFirst + 36).substr(0, 11)).str());
}

TEST(FeatBene, LinesPastRow25AreAnErrorOfTheDisplay) {
    EXPECT_THAT([] { runModule("featbene", featBeneFixture(37, kBothScreens)); },
                ::testing::ThrowsMessage<std::exception>(HasSubstr("row 26")));
}

TEST(FeatBene, QuitAtThePageSkipsBothScreens) {
    ModuleFixture fixture = featBeneFixture(22, "q");
    fixture.state.pauseMode = 3;
    const ModuleRun run = runModule("featbene", fixture);
    EXPECT_TRUE(handedBackAfterQuit(run, "2520"));
    EXPECT_EQ(run.screenMode, 0);
}

// The pictures are loaded before the page pause, so a missing one ends a run that quits.
TEST(FeatBene, PicturesAreLoadedBeforeThePagePause) {
    ModuleFixture fixture = featBeneFixture(22, "q");
    fixture.state.pauseMode = 3;
    fixture.pictures.erase("COMP.SCR");
    EXPECT_THAT([&] { runModule("featbene", fixture); },
                ::testing::ThrowsMessage<CourseError>(HasSubstr("COMP.SCR")));
}

}  // namespace
}  // namespace course::featbene_test
