// The framed text page run headless: frame, logo, title, bullets, colour codes, the
// placeholders and word wrap with their carry and paragraph gap, and its parameters.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "framework/course_error.h"
#include "modules/registry_checks.h"
#include "pc/cp437.h"
#include "tests/modules/module_test_support.h"
#include "tests/support/module_harness.h"

namespace course::signon_test {
namespace {

using testing::handedBackAfterQuit;
using testing::inkColours;
using testing::ModuleFixture;
using testing::ModuleRun;
using testing::row;
using testing::runModule;

constexpr int kRedFrame = 2;
// pageFixture puts kRedFrame in entry 2 of the colour table and this one in entry 3. They must
// differ, or the frame test could not tell which entry the page took.
constexpr int kUsualColour = 3;
constexpr int kBulletColour = 2;
// Differs from both frame colours, so a logo pixel cannot be mistaken for the frame.
constexpr int kLogoColour = 1;
constexpr const char* kName = "Christopher Johnsons";  // 20 characters

// Builds a page that runs through without a key: all records shown from row 8 on background 1, no
// logo or title, word wrap on. A test changes single fields before it runs the module; textLast is
// already set to the number of records, so changing textFirst alone shows the tail of the list.
ModuleFixture pageFixture(std::vector<std::string> records) {
    ModuleFixture fixture;
    fixture.records = std::move(records);
    fixture.pictures["CHNK.SCR"] = testing::solidPictureFile(6, 6, kBulletColour);
    CourseState& state = fixture.state;
    state.graphicsMode = 1;
    state.colourTable(2) = kRedFrame;
    state.colourTable(3) = kUsualColour;
    state.textFirst = 1;
    state.textLast = static_cast<int>(fixture.records.size());
    const std::array<const char*, 8> params{"", "", "8", "1", "", "ALL", "1", "WW"};
    for (int i = 1; i <= 8; ++i) {
        // moduleParam counts from 1 and the array from 0, so the "8" at index 2 is parameter 3,
        // the first text row.
        state.moduleParam(i) = params.at(i - 1);
    }
    state.insertText(9) = kName;
    // Each pause part is a different power of two, so their sum shows which parts went in: B, C
    // and D give 49, while adding A would give 51 and adding E 53.
    state.pausePartB = 16;
    state.pausePartC = 32;
    state.pausePartD = 1;
    // The parts signon does not read hold bits of their own, so a pause that reads one shows.
    state.pausePartA = 2;
    state.pausePartE = 4;
    // Differs from the "2539" that a finished page leaves, so the tests can tell whether the page
    // got as far as setting it.
    state.promptPos = "0101";
    return fixture;
}

// Body text starts in column 7, after 6 blanks; the first two characters of a record are not part
// of the shown text.
std::string blanks(int count) {
    return std::string(static_cast<std::size_t>(count), ' ');
}

TEST(SignOn, TitleRecordsComeFirstAndTheBodyTwoRecordsLater) {
    std::vector<std::string> records;
    // The 99 fillers make the first title line record 100, where textFirst is set; the body is
    // then record 102.
    for (int n = 1; n <= 99; ++n) {
        records.push_back("  filler " + std::to_string(n));
    }
    records.push_back("Customer Planning course: a sales skill");
    records.push_back("Second title line");
    records.push_back("  The body starts here.");
    ModuleFixture fixture = pageFixture(records);
    fixture.state.textFirst = 100;
    fixture.state.moduleParam(2) = "KAPTITLE";
    const ModuleRun run = runModule("signon", fixture);
    ASSERT_EQ(run.handedOffTo, "driver");
    ASSERT_EQ(run.screenMode, 1);

    // The record has 39 characters; the title row ends after "a", and "sales skill" is dropped,
    // not carried to row 5.
    EXPECT_EQ(row(run, 4), blanks(11) + "Customer Planning course: a");
    EXPECT_EQ(row(run, 5), blanks(11) + "Second title line");
    EXPECT_EQ(row(run, 8), blanks(6) + "The body starts here.");
    EXPECT_EQ(row(run, 9), "");
    EXPECT_EQ(run.state.promptPos, "2539");
    EXPECT_EQ(run.state.pauseMode, 16 + 32 + 1);
    // The registry's own prediction of the pause mode must agree with what the page really leaves.
    EXPECT_EQ(run.state.pauseMode, course::checksOf("signon").pauseModeLeft(fixture.state));
    EXPECT_EQ(run.state.textColourCell, kUsualColour);
}

TEST(SignOn, NameThroughPlaceholderWrapsAndTheCarryEndsThePage) {
    // With the 20-character name put in, "Dear Christopher Johnsons," takes 26 characters. Adding
    // " welcome" would make exactly 34, and the word still moves to the next row. The third blank
    // of the second record is kept and parts "course." from "and" when that record is joined to
    // the carry.
    ModuleFixture fixture =
        pageFixture({"  Dear &9, welcome to the course.", "   and see you soon."});
    const ModuleRun run = runModule("signon", fixture);
    ASSERT_EQ(run.handedOffTo, "driver");
    EXPECT_EQ(row(run, 8), blanks(6) + "Dear Christopher Johnsons,");
    // The carry keeps the blank at which the line was broken, so it starts one column further
    // right than a fresh record. With that blank, the text up to "see" takes 31 characters; " you"
    // would make 35, so it wraps again.
    EXPECT_EQ(row(run, 9), blanks(7) + "welcome to the course. and see");
    EXPECT_EQ(row(run, 10), blanks(7) + "you soon.");
    EXPECT_EQ(row(run, 11), "");
}

TEST(SignOn, BlankRecordTakesTheCarryAndAnEmptyRowFollows) {
    // The blank record costs two rows here: the carry of the first record is written out on row 9
    // instead of being joined to the next paragraph, and row 10 stays empty.
    ModuleFixture fixture =
        pageFixture({"  Dear &9, welcome to the course.", "", "  Next paragraph."});
    const ModuleRun run = runModule("signon", fixture);
    ASSERT_EQ(run.handedOffTo, "driver");
    EXPECT_EQ(row(run, 8), blanks(6) + "Dear Christopher Johnsons,");
    EXPECT_EQ(row(run, 9), blanks(7) + "welcome to the course.");
    EXPECT_EQ(row(run, 10), "");
    EXPECT_EQ(row(run, 11), blanks(6) + "Next paragraph.");
}

TEST(SignOn, CarryLeftAfterTheLastRecordShowsOnOneRowAtMost34Characters) {
    ModuleFixture fixture = pageFixture({"  x &5"});
    // A word longer than a row cannot be wrapped. It goes whole into the carry, whose leading
    // blank leaves room for 33 of the 40 letters; the other 7 are lost, which is why row 10 is
    // empty.
    fixture.state.insertText(5) = std::string(40, 'B');
    const ModuleRun run = runModule("signon", fixture);
    ASSERT_EQ(run.handedOffTo, "driver");
    EXPECT_EQ(row(run, 8), blanks(6) + "x");
    EXPECT_EQ(row(run, 9), blanks(7) + std::string(33, 'B'));
    EXPECT_EQ(row(run, 10), "");
}

TEST(SignOn, WithoutWordWrapPlaceholdersShowAsTheyStandAndLinesAreCut) {
    ModuleFixture fixture =
        pageFixture({"  Dear &9, welcome to the course and mor", "  Second record."});
    // The switch is case-sensitive: lower-case "ww" leaves word wrap off.
    fixture.state.moduleParam(8) = "ww";
    const ModuleRun run = runModule("signon", fixture);
    ASSERT_EQ(run.handedOffTo, "driver");
    // The text after the two leading characters is 38 long and is cut at 34. The remaining " mor"
    // is not carried, so row 9 starts with the second record.
    EXPECT_EQ(row(run, 8), blanks(6) + "Dear &9, welcome to the course and");
    EXPECT_EQ(row(run, 9), blanks(6) + "Second record.");
}

TEST(SignOn, BulletBeforeMarkedLinesAndColourCodesInsideLines) {
    // The words after the colour codes start with letters that are not hexadecimal digits. A word
    // starting with a to f would be read as part of the \x escape.
    ModuleFixture fixture =
        pageFixture({" *Bulleted line", "  Plain \xE5green \xE6red", "  Shown \xE4hidden"});
    const ModuleRun run = runModule("signon", fixture);
    ASSERT_EQ(run.handedOffTo, "driver");
    EXPECT_EQ(row(run, 8), blanks(6) + "Bulleted line");
    // The 6 x 6 bullet covers x 39 to 44 and y 56 to 61. Row 8 starts at y = 7 * 8 = 56, and the
    // text at x = 48, so the bullet stands clear of it.
    EXPECT_EQ(run.pixel(39, 56), kBulletColour);
    EXPECT_EQ(run.pixel(44, 61), kBulletColour);
    EXPECT_EQ(run.pixel(45, 61), 0);
    EXPECT_EQ(run.pixel(39, 64), 0);  // no bullet before the unmarked line

    // A colour code takes up a cell and shows as a blank, hence two blanks before "green": one
    // from the record in column 12, one from the code in column 13. The colour is the code less
    // 228, so 229 gives 1 and 230 gives 2.
    EXPECT_EQ(row(run, 9), blanks(6) + "Plain  green  red");
    EXPECT_EQ(inkColours(run, 9, 7), std::set<int>{kUsualColour});
    EXPECT_EQ(inkColours(run, 9, 13), std::set<int>{});
    EXPECT_EQ(inkColours(run, 9, 14), std::set<int>{1});
    EXPECT_EQ(inkColours(run, 9, 21), std::set<int>{2});
    // Colour 0 draws the text in the background colour: it does not show.
    EXPECT_EQ(row(run, 10), blanks(6) + "Shown");
    // The colour is not reset between records: "Shown" still has the colour 2 set by the last code
    // on row 9.
    EXPECT_EQ(inkColours(run, 10, 7), std::set<int>{2});
    EXPECT_EQ(inkColours(run, 10, 14), std::set<int>{});
    // The end of the page puts the usual text colour back.
    EXPECT_EQ(run.state.textColourCell, kUsualColour);
}

TEST(SignOn, FrameColourLogoAndParameterChoices) {
    struct FrameCase {
        const char* param5;
        int colour;
    };
    // "RED" and "MAG" both choose entry 2 of the colour table, while "BLUE" gets entry 3.
    for (const FrameCase& c : {FrameCase{"RED", kRedFrame}, FrameCase{"MAG", kRedFrame},
                               FrameCase{"BLUE", kUsualColour}}) {
        ModuleFixture fixture = pageFixture({"  Text."});
        fixture.state.moduleParam(5) = c.param5;
        fixture.state.moduleParam(1) = "KAPLOGO";
        const std::vector<std::uint8_t> logo = testing::solidPictureFile(16, 8, kLogoColour);
        // The state holds the picture without its 7-byte file header. std::copy does not check the
        // target, so the logo must fit into logoImage.
        std::copy(logo.begin() + 7, logo.end(), fixture.state.logoImage.bytes().begin());
        const ModuleRun run = runModule("signon", fixture);
        ASSERT_EQ(run.handedOffTo, "driver");
        EXPECT_EQ(run.pixel(100, 10), c.colour) << c.param5;
        EXPECT_EQ(run.pixel(200, 12), c.colour) << c.param5;
        EXPECT_EQ(run.pixel(10, 150), c.colour) << c.param5;
        EXPECT_EQ(run.pixel(12, 199), c.colour) << c.param5;
        // Opposite corners of the 16 x 8 logo: it covers x 4 to 19 and y 1 to 8, so it ends above
        // the frame line tested at y = 10.
        EXPECT_EQ(run.pixel(4, 1), kLogoColour) << c.param5;
        EXPECT_EQ(run.pixel(19, 8), kLogoColour) << c.param5;
    }
}

TEST(SignOn, PaletteOtherThanZeroOrOneIsRepairedInTheState) {
    struct PaletteCase {
        const char* given;
        const char* kept;
    };
    // Whatever is not "0" or "1" becomes "0", an empty parameter included.
    for (const PaletteCase& c : {PaletteCase{"2", "0"}, PaletteCase{"", "0"}, PaletteCase{"1", "1"},
                                 PaletteCase{"0", "0"}}) {
        ModuleFixture fixture = pageFixture({"  Text."});
        fixture.state.moduleParam(7) = c.given;
        const ModuleRun run = runModule("signon", fixture);
        ASSERT_EQ(run.handedOffTo, "driver");
        EXPECT_EQ(run.state.moduleParam(7), c.kept) << "given \"" << c.given << "\"";
    }
}

TEST(SignOn, QuitAtThePauseDrawsNothingAndRepairsNothing) {
    ModuleFixture fixture = pageFixture({"  Text."});
    fixture.state.pauseMode = 3;
    fixture.state.promptText = "Q to quit";
    // A page that is drawn would change this "2" to "0", so finding it unchanged shows that the
    // quit came before the repair.
    fixture.state.moduleParam(7) = "2";
    fixture.keys = "Q";
    const ModuleRun run = runModule("signon", fixture);
    ASSERT_TRUE(handedBackAfterQuit(run, "0101"));
    EXPECT_EQ(run.state.moduleParam(7), "2");
    EXPECT_NE(run.screenMode, 1);
}

struct ParameterErrorCase {
    const char* name;
    int index;
    const char* value;
};

class SignOnParameterError : public ::testing::TestWithParam<ParameterErrorCase> {};

// The message has to give both the parameter's number and its value in quotes. An error of another
// type is not caught here, and GoogleTest then fails the test.
TEST_P(SignOnParameterError, IsACourseErrorNamingTheParameter) {
    const ParameterErrorCase& c = GetParam();
    ModuleFixture fixture = pageFixture({"  Text."});
    fixture.state.moduleParam(c.index) = c.value;
    try {
        runModule("signon", fixture);
        FAIL() << "no error for moduleParam" << c.index << " \"" << c.value << "\"";
    } catch (const CourseError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("moduleParam" + std::to_string(c.index)), std::string::npos)
            << message;
        EXPECT_NE(message.find(std::string("\"") + c.value + "\""), std::string::npos) << message;
    }
}

// Rows 0 and 26 lie just outside the 25-row screen. A row text without a number is refused as
// well, although the same text is accepted for the background, where 0 is a valid colour.
INSTANTIATE_TEST_SUITE_P(Cases, SignOnParameterError,
                         ::testing::Values(ParameterErrorCase{"row_word", 3, "eight"},
                                           ParameterErrorCase{"row_empty", 3, ""},
                                           ParameterErrorCase{"row_0", 3, "0"},
                                           ParameterErrorCase{"row_26", 3, "26"},
                                           ParameterErrorCase{"colour_negative", 4, "-1"},
                                           ParameterErrorCase{"colour_too_big", 4, "300"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first row and the background are the numeric values of their texts, read as every
// number of the course is read: a decimal number from the start, a text with no number 0.
struct NumericParameterCase {
    // Becomes part of the test's name, so it must be unique within the suite and hold nothing but
    // letters, digits and underscores.
    const char* name;
    const char* row;
    const char* background;
    int shownOnRow;
    int backgroundShown;
};

class SignOnNumericParameters : public ::testing::TestWithParam<NumericParameterCase> {};

TEST_P(SignOnNumericParameters, AreReadAsNumbers) {
    const NumericParameterCase& c = GetParam();
    ModuleFixture fixture = pageFixture({"  Text."});
    fixture.state.moduleParam(3) = c.row;
    fixture.state.moduleParam(4) = c.background;
    const ModuleRun run = runModule("signon", fixture);
    ASSERT_EQ(run.handedOffTo, "driver");
    EXPECT_EQ(row(run, c.shownOnRow), blanks(6) + "Text.");
    EXPECT_EQ(run.background, c.backgroundShown);
    // Unlike the palette in parameter 7, these two texts are left in the state as given, even
    // where their number had to be picked out of other characters.
    EXPECT_EQ(run.state.moduleParam(3), c.row);
    EXPECT_EQ(run.state.moduleParam(4), c.background);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SignOnNumericParameters,
    ::testing::Values(NumericParameterCase{"plain", "5", "1", 5, 1},
                      NumericParameterCase{"a_fraction_of_zero", "5.0", "1.0", 5, 1},
                      NumericParameterCase{"a_plus_sign", "+5", "+1", 5, 1},
                      NumericParameterCase{"blanks_around", " 5 ", " 1", 5, 1},
                      NumericParameterCase{"text_after_the_number", "5th", "1 blue", 5, 1},
                      NumericParameterCase{"an_empty_background_is_0", "5", "", 5, 0},
                      NumericParameterCase{"a_word_for_a_background_is_0", "5", "blue", 5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Only 228 to 231 are colour codes; é (130), π (227) and Φ (232) are letters of the page.
TEST(SignOn, ABytePast128ThatGivesNoColourIsShownAsItsCharacter) {
    // 227 and 232 are the direct neighbours of the colour codes, so a range that is one too wide
    // at either end fails here: the letter would show as a blank.
    for (const char* code : {"\x82", "\xE3", "\xE8"}) {
        const ModuleRun run =
            runModule("signon", pageFixture({"  Fine.", std::string("  Caf") + code + " code"}));
        ASSERT_EQ(run.handedOffTo, "driver");
        EXPECT_EQ(row(run, 9),
                  blanks(6) + "Caf" + pc::cp437ToUtf8(pc::Cp437View::ofBytes(code)) + " code");
    }
}

TEST(SignOn, AlternativeColoursDoNotReadTheBackgroundParameter) {
    ModuleFixture fixture = pageFixture({"  Text."});
    fixture.state.altColours = -1;
    fixture.state.moduleParam(4) = "not a colour";
    const ModuleRun run = runModule("signon", fixture);
    EXPECT_EQ(run.handedOffTo, "driver");
    // The first row still comes from parameter 3, the "8" of pageFixture, with the alternative
    // colours on.
    EXPECT_EQ(row(run, 8), blanks(6) + "Text.");
}

}  // namespace
}  // namespace course::signon_test
