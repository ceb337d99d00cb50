// The graphics text colour across screen modes and hand-offs, as the modules meet it: only
// setTextColour changes the text colour cell, a change of mode leaves it alone, and text
// on the new screen is drawn in the colour the cell keeps, by this module and the next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/modules/graphics_page_checks.h"
#include "tests/modules/module_test_support.h"
#include "tests/support/module_harness.h"

namespace course {
namespace {

using testing::inkColour;
using testing::ModuleFixture;
using testing::ModuleRun;
using testing::ModuleStep;
using testing::runModules;

// Record 1 lies before every page; factpics' plain heading, its heading that starts with
// the colour code for colour 1, then penwords' four top lines and two bottom lines.
constexpr int kPlainHeading = 2;
constexpr int kColouredHeading = 4;
constexpr int kPenWordsFirst = 6;

ModuleFixture twoPagesFixture(int textColourCell) {
    ModuleFixture fixture;
    fixture.records = {"not on this page", "Five facts", "in pictures",
                       "\x81"
                       "Five facts",
                       "in pictures"};
    for (int k = 1; k <= 6; ++k)
        fixture.records.push_back("Line " + std::to_string(k));
    CourseState& state = fixture.state;
    state.textColourCell = textColourCell;
    state.graphicsMode = 1;
    state.colourTable(16) = 2;
    state.colourTable(8) = 0;
    state.colourTable(1) = 1;
    state.paletteNumber = 1;
    for (const char* name : {"F1AC.SCR", "F1AP.SCR", "F1AR.SCR", "F1AD.SCR", "F1AO.SCR", "BPEN.SCR",
                             "WRD1.SCR", "WRD2.SCR", "WRD3.SCR", "WRD4.SCR"}) {
        fixture.pictures[name] = testing::stripedPictureFile({8, 4, 1, 2});
    }
    return fixture;
}

ModuleStep factPics(int heading) {
    return {"factpics", [heading](CourseState& state) { state.textFirst = heading; }};
}

ModuleStep penWords() {
    return {"penwords", [](CourseState& state) {
                state.textFirst = kPenWordsFirst;
                state.textLast = kPenWordsFirst + 5;
            }};
}

struct ColourCase {
    const char* name;
    int textColourCell;  // as the driver leaves it, on the text screen
    std::vector<ModuleStep> steps;
    int penWordsInk;  // of the last module's first top line
    int cellAfter;
};

class TextColourCell : public ::testing::TestWithParam<ColourCase> {};

TEST_P(TextColourCell, PenWordsWritesInTheColourTheCellKeeps) {
    const ColourCase& c = GetParam();
    const ModuleRun run = runModules(c.steps, twoPagesFixture(c.textColourCell));
    ASSERT_EQ(run.handedOffTo, "driver");
    EXPECT_EQ(inkColour(run, 1, 5), c.penWordsInk);
    EXPECT_EQ(run.state.textColourCell, c.cellAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, TextColourCell,
    ::testing::Values(
        // The module changes the mode itself.
        ColourCase{"FromTheTextScreen", 2, {penWords()}, 2, 2},
        // A cell of 0 keeps no colour: the graphics screen's own 3 is in force.
        ColourCase{"FromTheTextScreenWithNoColourKept", 0, {penWords()}, 3, 0},
        // factpics changes the mode and sets no colour; penwords, on the screen it left,
        // changes neither.
        ColourCase{
            "AfterAModeChangeThatSetNoColour", 2, {factPics(kPlainHeading), penWords()}, 2, 2},
        // factpics' heading sets colour 1 after its mode change; penwords goes on in it.
        ColourCase{
            "AfterAModeChangeAndAColourCode", 2, {factPics(kColouredHeading), penWords()}, 1, 1}),
    [](const ::testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

// factpics entered from the text screen draws its heading and its numbers in the colour
// the cell keeps, and hands it on.
TEST(FactPicsTextColour, FromTheTextScreenWritesInTheCellsColour) {
    const ModuleRun run = runModules({factPics(kPlainHeading)}, twoPagesFixture(2));
    ASSERT_EQ(run.handedOffTo, "driver");
    EXPECT_EQ(run.screenMode, 1);
    EXPECT_EQ(inkColour(run, 2, 1), 2);
    EXPECT_EQ(inkColour(run, 3, 1), 2);
    EXPECT_EQ(inkColour(run, 6, 4), 2);
    EXPECT_EQ(run.state.textColourCell, 2);
}

}  // namespace
}  // namespace course
