// The factpics module run headless: the heading lines with their colour codes, the numbers
// in the colour the heading left, the five pictures, the colours it sets or leaves alone,
// and the state it leaves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "framework/course_error.h"
#include "modules/registry_checks.h"
#include "pc/cp437.h"
#include "tests/modules/graphics_page_checks.h"
#include "tests/modules/module_test_support.h"
#include "tests/support/module_harness.h"

namespace course::factpics_test {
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
// The graphics text colour the screen starts with.
constexpr int kStartColour = 3;

struct ListPicture {
    const char* name;
    StripedPicture picture;
    int y;
};

constexpr std::array<ListPicture, 5> kPictures{{
    {"F1AC.SCR", {20, 10, 1, 2}, 38},
    {"F1AP.SCR", {24, 8, 2, 1}, 54},
    {"F1AR.SCR", {12, 12, 1, 3}, 70},
    {"F1AD.SCR", {40, 6, 3, 1}, 86},
    {"F1AO.SCR", {16, 9, 2, 3}, 102},
}};
constexpr int kPictureX = 48;
constexpr std::array<int, 5> kNumberRows{6, 8, 10, 12, 14};

// Two whole 40-character records.
const std::string kHeading1 = "Five facts about the product in pictures";
const std::string kHeading2 = "Each number goes with its own picture...";

ModuleFixture factPicsFixture(std::string heading1 = kHeading1, std::string heading2 = kHeading2) {
    ModuleFixture fixture;
    fixture.records = {"not on this page", std::move(heading1), std::move(heading2)};
    CourseState& state = fixture.state;
    state.textFirst = kFirst;
    state.graphicsMode = 1;
    state.colourTable(16) = 2;
    state.paletteNumber = 1;
    state.altColours = state.valFalse;
    state.pausePartC = 5;
    // The parts factpics does not read hold bits of their own, so a pause that reads one shows.
    state.pausePartA = 16;
    state.pausePartB = 32;
    state.pausePartD = 64;
    state.pausePartE = 128;
    state.promptPos = "2520";
    for (const ListPicture& listed : kPictures) {
        fixture.pictures[listed.name] = testing::stripedPictureFile(listed.picture);
    }
    return fixture;
}

TEST(FactPics, ShowsTheHeadingAndTheNumberedPictures) {
    const ModuleRun run = runModule("factpics", factPicsFixture());
    ASSERT_FALSE(run.keysRanOut);
    EXPECT_EQ(run.handedOffTo, "driver");
    EXPECT_EQ(run.screenMode, 1);
    std::array<ExpectedLine, 26> rows;
    rows[2].put(1, kHeading1);
    rows[3].put(1, kHeading2);
    for (int n = 1; n <= 5; ++n) {
        rows[kNumberRows[n - 1]].put(3, " " + std::to_string(n) + ".");
    }
    for (int r = 1; r <= 25; ++r) {
        EXPECT_EQ(row(run, r), rows[r].str()) << "row " << r;
    }
    for (const ListPicture& listed : kPictures) {
        EXPECT_TRUE(pictureAt(run, listed.picture, kPictureX, listed.y)) << listed.name;
    }
    EXPECT_TRUE(run.tones.empty());
}

TEST(FactPics, SetsOnlyThePauseModeForTheNextPage) {
    const ModuleFixture fixture = factPicsFixture();
    const ModuleRun run = runModule("factpics", fixture);
    ASSERT_FALSE(run.keysRanOut);
    CourseState expected = fixture.state;
    expected.pauseMode = 5;
    EXPECT_EQ(run.state, expected);
    EXPECT_EQ(run.state.pauseMode, course::checksOf("factpics").pauseModeLeft(fixture.state));
}

// Codes above 128 set the colour code − 128 and show as blanks; the last one stays in force
// for the numbers of the list.
struct ColourCode {
    int line;      // heading line 1 or 2
    int position;  // character 1..40
    char code;
};

struct HeadingColourCase {
    const char* name;
    std::vector<ColourCode> codes;
    int line1Ink;  // at column 2
    int line2Ink;  // at column 2
    int numberInk;
};

class FactPicsHeadingColours : public ::testing::TestWithParam<HeadingColourCase> {};

TEST_P(FactPicsHeadingColours, ColourTheHeadingAndTheNumbers) {
    const HeadingColourCase& c = GetParam();
    std::array<std::string, 2> headings{kHeading1, kHeading2};
    for (const ColourCode& code : c.codes) {
        headings[code.line - 1][code.position - 1] = code.code;
    }
    const ModuleRun run = runModule("factpics", factPicsFixture(headings[0], headings[1]));
    ASSERT_FALSE(run.keysRanOut);
    EXPECT_EQ(inkColour(run, 2, 2), c.line1Ink);
    EXPECT_EQ(inkColour(run, 3, 2), c.line2Ink);
    for (int numberRow : kNumberRows) {
        EXPECT_EQ(inkColour(run, numberRow, 4), c.numberInk) << "row " << numberRow;
        EXPECT_EQ(inkColour(run, numberRow, 5), c.numberInk) << "row " << numberRow;
    }
    for (const ColourCode& code : c.codes) {
        EXPECT_EQ(inkColour(run, 1 + code.line, code.position), 0) << "a code shows as a blank";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, FactPicsHeadingColours,
    ::testing::Values(
        HeadingColourCase{
            "NoCodesKeepTheColourInForce", {}, kStartColour, kStartColour, kStartColour},
        HeadingColourCase{"CodeAtTheStartOfLine1", {{1, 1, '\x81'}}, 1, 1, 1},
        HeadingColourCase{"CodeAtTheEndOfLine2", {{2, 40, '\x82'}}, kStartColour, kStartColour, 2},
        HeadingColourCase{"Code131SetsColour3", {{1, 1, '\x81'}, {2, 1, '\x83'}}, 1, 3, 3},
        HeadingColourCase{"LastCodeWins", {{1, 1, '\x82'}, {2, 20, '\x81'}}, 2, 2, 1}),
    [](const ::testing::TestParamInfo<HeadingColourCase>& info) {
        return std::string(info.param.name);
    });

// Codes from 132 up give colours the display does not have: they are characters (ä, ╚,
// √), shown as they stand.
TEST(FactPics, ACodeGivingNoTextColourIsShownAsItsCharacter) {
    for (const char code : {'\x84', '\xC8', '\xFB'}) {
        std::string heading = kHeading2;
        heading[9] = code;
        const ModuleRun run = runModule("factpics", factPicsFixture(kHeading1, heading));
        ASSERT_EQ(run.handedOffTo, "driver");
        EXPECT_THAT(
            row(run, 3),
            HasSubstr("numb" +
                      pc::cp437ToUtf8(pc::Cp437Text::ofCode(static_cast<unsigned char>(code))) +
                      "r goes"));
    }
}

// With the alternative colours the module passes no colours to the display at all, so a
// background entry that the display would refuse does not matter.
TEST(FactPics, AlternativeColoursSetNoColours) {
    ModuleFixture fixture = factPicsFixture();
    fixture.state.colourTable(16) = 256;
    fixture.state.altColours = fixture.state.valTrue;
    const ModuleRun run = runModule("factpics", fixture);
    EXPECT_EQ(run.handedOffTo, "driver");
    EXPECT_EQ(row(run, 6), "   1.");

    fixture.state.altColours = fixture.state.valFalse;
    EXPECT_THAT([&] { runModule("factpics", fixture); },
                ::testing::ThrowsMessage<std::exception>(HasSubstr("setColours")));
}

TEST(FactPics, QuitAfterLoadingDrawsNothing) {
    ModuleFixture fixture = factPicsFixture();
    fixture.state.pauseMode = 3;
    fixture.keys = "q";
    const ModuleRun run = runModule("factpics", fixture);
    EXPECT_TRUE(handedBackAfterQuit(run, "2520"));
    EXPECT_EQ(run.screenMode, 0);

    fixture.pictures.erase("F1AO.SCR");
    EXPECT_THAT([&] { runModule("factpics", fixture); },
                ::testing::ThrowsMessage<CourseError>(HasSubstr("F1AO.SCR")));
}

}  // namespace
}  // namespace course::factpics_test
