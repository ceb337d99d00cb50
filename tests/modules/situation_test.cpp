// The situation module run headless: the list page, the two explanation pages with their
// pictures placed from the rows, colour codes carried on to later lines and prompts, the
// space-bar waits and the state it leaves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "framework/course_error.h"
#include "modules/registry_checks.h"
#include "pc/cp437.h"
#include "tests/modules/graphics_page_checks.h"
#include "tests/modules/module_test_support.h"
#include "tests/support/module_harness.h"

namespace course::situation_test {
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

// Record 1 lies before the page; the page's 47 records are the last of the file, so a
// read past them would end the run.
constexpr int kFirst = 2;
// Differs from the 2 the fixture puts in textColourCell, so text in colour 3 shows that the module
// set the colour itself and did not inherit it.
constexpr int kTextColour = 3;
constexpr int kFillColour = 1;
constexpr std::string_view kSpacePrompt = "Space bar, please";

// One picture file with the pixel position expected on the list page and the one expected on an
// explanation page.
struct SubjectPicture {
    const char* name;
    StripedPicture picture;
    int listX;
    int listY;
    int explanationX;
    int explanationY;
};

// The order matters: entries 0 to 2 belong to the first explanation page and 3 to 5 to the second,
// and the tests pick them by index. No two pictures share a shape, so one drawn in another's place
// can be told apart.
constexpr std::array<SubjectPicture, 6> kPictures{{
    {"FINC.SCR", {20, 6, 1, 2}, 128, 36, 5, 32},
    {"GRWH.SCR", {24, 5, 2, 1}, 192, 64, 6, 90},
    {"OPER.SCR", {12, 6, 1, 3}, 125, 88, 5, 144},
    {"MGMT.SCR", {28, 4, 3, 1}, 128, 112, 12, 30},
    {"SRVC.SCR", {16, 7, 2, 3}, 192, 136, 11, 84},
    {"PRSL.SCR", {32, 6, 3, 2}, 120, 160, 14, 144},
}};

// Characters 1..33 are shown.
std::string titleRecord(int n) {
    // For a one-digit n the 33rd character is the g of "page", so a correct line ends in "pag" and
    // a window one character too wide shows the e.
    return "Title line " + std::to_string(n) + " of the situation pagehidden";
}
// Characters 1..20 are shown.
std::string labelRecord(int k) {
    // For a one-digit k the visible part, up to the fifth dot, is exactly 20 characters. The digit
    // is character 9, the one the colour code tests overwrite.
    return "Subject " + std::to_string(k) + " label.....this part is hidden!";
}
// The whole record is shown.
std::string headingRecord(int n) {
    // For a one-digit n this is exactly 40 characters, a full row of the screen.
    return "Explanation heading " + std::to_string(n) + " over forty columns";
}
// Characters 9..39 are shown at column 9.
std::string explanationRecord(int n) {
    // The prefix "hidden: " takes characters 1 to 8, and the number is padded to two digits so
    // that the filler starts at character 17 in every record.
    std::string text = "hidden: Line " + std::string(n < 10 ? "0" : "") + std::to_string(n) + " ";
    // Fills up to character 39 with the 23 letters a to w, so a line cut short or shifted by one
    // no longer matches.
    for (char c = 'a'; text.size() < 39; ++c) {
        text += c;
    }
    // The 40th character, just past the window; it must not appear on the screen.
    return text + "!";
}

// Builds the course text in the order the module reads it: record 1 is filler, 2 to 4 the title, 5
// to 10 the labels, 11 and 12 the heading, 13 to 48 the explanations, six to a subject. A test
// that alters a record relies on this order.
ModuleFixture situationFixture(const std::string& keys) {
    ModuleFixture fixture;
    fixture.records.push_back("not on this page");
    for (int n = 0; n < 3; ++n) {
        fixture.records.push_back(titleRecord(n));
    }
    for (int k = 1; k <= 6; ++k) {
        fixture.records.push_back(labelRecord(k));
    }
    fixture.records.push_back(headingRecord(1));
    fixture.records.push_back(headingRecord(2));
    for (int n = 1; n <= 36; ++n) {
        fixture.records.push_back(explanationRecord(n));
    }
    CourseState& state = fixture.state;
    state.textFirst = kFirst;
    // Never used by this module.
    state.textLast = 1;
    state.graphicsMode = 1;
    state.colourTable(16) = 1;
    state.paletteNumber = 0;
    state.drawColour(1) = kFillColour;
    state.drawColour(4) = kTextColour;
    state.textColourCell = 2;
    state.spacePrompt = std::string(kSpacePrompt);
    state.pausePartB = 16;
    state.pausePartC = 1;
    state.pausePartE = 64;
    // The parts situation does not read hold bits of their own, so a pause that reads one shows.
    state.pausePartA = 2;
    state.pausePartD = 4;
    // Differs from the "2539" a completed run leaves, so a finished run and one that quits early
    // can be told apart by this field.
    state.promptPos = "2520";
    for (const SubjectPicture& subject : kPictures) {
        fixture.pictures[subject.name] = testing::stripedPictureFile(subject.picture);
    }
    fixture.keys = keys;
    return fixture;
}

// Screen rows of the six labels, three apart. The list page test expects the rows between them to
// be blank.
constexpr std::array<int, 6> kLabelRows{7, 10, 13, 16, 19, 22};

TEST(Situation, ListPageShowsTitleLabelsAndPictures) {
    const ModuleRun run = runModule("situation", situationFixture(""));
    // With no keys in the script the run stops at the first wait, which leaves the list page on
    // the screen to be looked at.
    ASSERT_TRUE(run.keysRanOut);
    EXPECT_EQ(run.screenMode, 1);
    // One more than the 25 screen rows, so that the index is the row number; entry 0 is unused.
    // Rows that get no text below are expected to be blank.
    std::array<ExpectedLine, 26> rows;
    for (int n = 0; n < 3; ++n) {
        rows[2 + n].put(4, titleRecord(n).substr(0, 33));
    }
    for (int k = 1; k <= 6; ++k) {
        rows[kLabelRows[k - 1]].put(5, labelRecord(k).substr(0, 20));
    }
    rows[25].put(7, kSpacePrompt);
    for (int r = 1; r <= 25; ++r) {
        EXPECT_EQ(row(run, r), rows[r].str()) << "row " << r;
    }
    for (const SubjectPicture& subject : kPictures) {
        EXPECT_TRUE(pictureAt(run, subject.picture, subject.listX, subject.listY)) << subject.name;
    }
    // The module sets the text colour once, before the title.
    EXPECT_EQ(inkColour(run, 2, 4), kTextColour);
    EXPECT_EQ(inkColour(run, 25, 7), kTextColour);
}

// Checks one subject's block of six lines. The offset 8 and length 31 pick characters 9 to 39 of
// each record, which stand in columns 9 to 39.
void expectSubjectLines(const ModuleRun& run, int firstRecord, int firstRow) {
    for (int line = 0; line < 6; ++line) {
        EXPECT_EQ(row(run, firstRow + line),
                  ExpectedLine().put(9, explanationRecord(firstRecord + line).substr(8, 31)).str())
            << "row " << firstRow + line;
    }
}

void expectExplanationHeading(const ModuleRun& run) {
    EXPECT_EQ(row(run, 1), headingRecord(1));
    EXPECT_EQ(row(run, 2), headingRecord(2));
}

TEST(Situation, FirstExplanationPageGivesSubjectsOneToThreeTheirRows) {
    // The one space ends the wait on the list page, and the run then stops at the wait on the
    // first explanation page.
    const ModuleRun run = runModule("situation", situationFixture(" "));
    ASSERT_TRUE(run.keysRanOut);
    expectExplanationHeading(run);
    EXPECT_EQ(row(run, 3), "");
    // Each subject has six records and is followed by a blank row: records 1 to 6 on rows 4 to 9,
    // 7 to 12 on rows 11 to 16, 13 to 18 on rows 18 to 23.
    expectSubjectLines(run, 1, 4);
    EXPECT_EQ(row(run, 10), "");
    expectSubjectLines(run, 7, 11);
    EXPECT_EQ(row(run, 17), "");
    expectSubjectLines(run, 13, 18);
    EXPECT_EQ(row(run, 24), "");
    EXPECT_EQ(row(run, 25), ExpectedLine().put(7, kSpacePrompt).str());
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(pictureAt(run, kPictures[k].picture, kPictures[k].explanationX,
                              kPictures[k].explanationY))
            << kPictures[k].name;
    }
}

TEST(Situation, SecondExplanationPageStandsOnTheFillBelowTheHeading) {
    const ModuleRun run = runModule("situation", situationFixture("  "));
    // Two spaces are enough to finish: the module does not wait on the second page but hands over
    // to the driver with that page still showing.
    ASSERT_FALSE(run.keysRanOut);
    EXPECT_EQ(run.handedOffTo, "driver");
    expectExplanationHeading(run);
    expectSubjectLines(run, 19, 4);
    expectSubjectLines(run, 25, 11);
    expectSubjectLines(run, 31, 18);
    // The prompt went with the fill, which starts at pixel row 20.
    EXPECT_EQ(row(run, 25), "");
    // Column 300 is clear of text and pictures at these heights, so the three pixels show the
    // background just above the fill, its first row and the bottom row of the screen.
    EXPECT_EQ(run.pixel(300, 19), 0);
    EXPECT_EQ(run.pixel(300, 20), kFillColour);
    EXPECT_EQ(run.pixel(300, 199), kFillColour);
    for (int k = 3; k < 6; ++k) {
        EXPECT_TRUE(pictureAt(run, kPictures[k].picture, kPictures[k].explanationX,
                              kPictures[k].explanationY, kFillColour))
            << kPictures[k].name;
    }
    EXPECT_TRUE(run.tones.empty());
}

TEST(Situation, LeavesThePromptPositionAndPauseMode) {
    const ModuleFixture fixture = situationFixture("  ");
    const ModuleRun run = runModule("situation", fixture);
    ASSERT_FALSE(run.keysRanOut);
    // Starting from the fixture's state and changing just three fields makes the last comparison
    // cover the whole state, so a change to another compared field fails too.
    CourseState expected = fixture.state;
    expected.promptPos = "2539";
    // The sum of parts B, C and E, 81. Since each part has a bit of its own, reading A or D as
    // well would give another number.
    expected.pauseMode = 16 + 1 + 64;
    // The registry's own rule for the pause mode, applied to the state before the run, must agree
    // with what the module really leaves.
    EXPECT_EQ(run.state.pauseMode, course::checksOf("situation").pauseModeLeft(fixture.state));
    expected.textColourCell = kTextColour;
    EXPECT_EQ(run.state, expected);
}

TEST(Situation, WaitsIgnoreEveryKeyButTheSpaceBar) {
    // There is no space in this script, so the list page must still be up at the end. The q and Q
    // must not count as a wish to quit here.
    const ModuleRun listPage = runModule("situation", situationFixture("xqQ{Enter}{Home}{Esc}"));
    ASSERT_TRUE(listPage.keysRanOut);
    EXPECT_EQ(row(listPage, 7), ExpectedLine().put(5, labelRecord(1).substr(0, 20)).str());
    EXPECT_EQ(listPage.state.quitRequested, 0);

    // The x and q are ignored on the list page, the space moves on, and q, Q and the arrow key are
    // ignored on the first explanation page.
    const ModuleRun firstPage = runModule("situation", situationFixture("xq qQ{Up}"));
    ASSERT_TRUE(firstPage.keysRanOut);
    expectSubjectLines(firstPage, 1, 4);
    EXPECT_EQ(firstPage.state.quitRequested, 0);
    EXPECT_TRUE(firstPage.tones.empty());
}

TEST(Situation, KeysTypedBeforeAWaitAreThrownAway) {
    // The space between the markers arrives before the module waits. Were it kept, the run would
    // go on to the explanation page and row 7 would not show the first label.
    const ModuleRun run = runModule("situation", situationFixture("{ahead} {/ahead}"));
    ASSERT_TRUE(run.keysRanOut);
    EXPECT_EQ(row(run, 7), ExpectedLine().put(5, labelRecord(1).substr(0, 20)).str());
}

// A colour code sets the text colour for the rest of its line and for every later line
// and prompt; only the characters a line shows are looked at.
struct ColourCodeCase {
    const char* name;
    int recordOffset;  // from textFirst
    int position;      // character of the record, from 1
    char code;
    int firstLabelInk;
    int lastLabelInk;
};

class SituationColourCodes : public ::testing::TestWithParam<ColourCodeCase> {};

TEST_P(SituationColourCodes, ChangeLaterLinesAndThePrompt) {
    const ColourCodeCase& c = GetParam();
    ModuleFixture fixture = situationFixture("");
    // Records are counted from 1 but the vector from 0. Offset 4 gives index 5, which is record 6,
    // the second label; position 9 gives index 8, its digit.
    fixture.records.at(kFirst - 1 + c.recordOffset).at(c.position - 1) = c.code;
    const ModuleRun run = runModule("situation", fixture);
    ASSERT_TRUE(run.keysRanOut);
    // Row 7 is the first label and row 22 the sixth, so a code in the second label leaves the one
    // alone and colours the other. The prompt must follow the last label.
    EXPECT_EQ(inkColour(run, 7, 5), c.firstLabelInk);
    EXPECT_EQ(inkColour(run, 22, 5), c.lastLabelInk);
    EXPECT_EQ(inkColour(run, 25, 7), c.lastLabelInk);
}

// The codes '\x81' and '\x82' choose colours 1 and 2. Characters 33 and 34 of the last title line
// lie on either side of the window's edge: the first takes effect, the second does not.
INSTANTIATE_TEST_SUITE_P(
    Codes, SituationColourCodes,
    ::testing::Values(ColourCodeCase{"InASecondLabel", 4, 9, '\x81', kTextColour, 1},
                      ColourCodeCase{"AtTheLastShownCharacterOfTheTitle", 2, 33, '\x82', 2, 2},
                      ColourCodeCase{"PastTheTitleWindowHasNoEffect", 2, 34, '\x81', kTextColour,
                                     kTextColour}),
    [](const ::testing::TestParamInfo<ColourCodeCase>& info) {
        return std::string(info.param.name);
    });

TEST(Situation, ColourCodeShowsAsABlankAndColoursTheRestOfItsLine) {
    ModuleFixture fixture = situationFixture("");
    fixture.records.at(kFirst - 1 + 4).at(8) = '\x81';
    const ModuleRun run = runModule("situation", fixture);
    ASSERT_TRUE(run.keysRanOut);
    std::string label = labelRecord(2).substr(0, 20);
    // The code keeps its place as a blank, so the characters after it do not move to the left.
    label[8] = ' ';
    EXPECT_EQ(row(run, 10), ExpectedLine().put(5, label).str());
    // The label starts in column 5, so the code at character 9 stands in column 13: column 5 comes
    // before it and column 15 after it.
    EXPECT_EQ(inkColour(run, 10, 5), kTextColour);
    EXPECT_EQ(inkColour(run, 10, 15), 1);
}

// Codes from 132 up give no colour the display has: they are characters (ä, ╚), shown as
// they stand, and the colour stays.
TEST(Situation, ACodeGivingNoTextColourIsShownAsItsCharacter) {
    for (const char code : {'\x84', '\xC8'}) {
        ModuleFixture fixture = situationFixture("");
        fixture.records.at(kFirst - 1 + 4).at(8) = code;
        const ModuleRun run = runModule("situation", fixture);
        ASSERT_TRUE(run.keysRanOut);
        std::string label = labelRecord(2).substr(0, 20);
        label[8] = code;
        // The screen row is compared as UTF-8, so the label's CP437 bytes have to be converted
        // first.
        EXPECT_EQ(row(run, 10),
                  ExpectedLine().put(5, pc::cp437ToUtf8(pc::Cp437View::ofBytes(label))).str());
        EXPECT_EQ(inkColour(run, 10, 15), kTextColour);
    }
}

TEST(Situation, QuitAtThePageDrawsNothing) {
    ModuleFixture fixture = situationFixture("q");
    // A pause mode of 3 makes the module pause before it draws. At that pause q does quit, unlike
    // at the space-bar waits.
    fixture.state.pauseMode = 3;
    const ModuleRun run = runModule("situation", fixture);
    EXPECT_TRUE(handedBackAfterQuit(run, "2520"));
    // Still 0, so the graphics mode was not even switched on before the quit.
    EXPECT_EQ(run.screenMode, 0);
}

TEST(Situation, PicturesAreLoadedBeforeThePagePause) {
    ModuleFixture fixture = situationFixture("q");
    fixture.state.pauseMode = 3;
    // The q would end the run at the pause, so an error naming this file can arise only if the
    // pictures are loaded before it.
    fixture.pictures.erase("PRSL.SCR");
    EXPECT_THAT([&] { runModule("situation", fixture); },
                ::testing::ThrowsMessage<CourseError>(HasSubstr("PRSL.SCR")));
}

}  // namespace
}  // namespace course::situation_test
