// Pen animation over words: four lines of course text at the top, a few at the bottom,
// and between them a pen that moves over four word pictures by a fixed script.
#include "modules/penwords/penwords.h"

#include <algorithm>
#include <array>
#include <string>

#include "framework/course_error.h"
#include "modules/penwords/pen_script.h"

namespace course {
namespace {

// The pictures, loaded in this order, each into an image of its own capacity.
enum Picture { kPen, kWord1, kWord2, kWord3, kWord4, kPictureCount };

constexpr std::array<PictureFile, kPictureCount> kPictureFiles{{{"BPEN.SCR", 2316},
                                                                {"WRD1.SCR", 140},
                                                                {"WRD2.SCR", 486},
                                                                {"WRD3.SCR", 162},
                                                                {"WRD4.SCR", 932}}};

constexpr int kWaitPasses = 100;

// Placing the pen again by exclusive-or where it stands takes it away: after Replace
// its whole rectangle is left in colour 0, after Or just the bits it set are cleared.
constexpr std::array<ScriptStep, 14> kScript{{
    {StepKind::Place, kPen, 125, 41, PlaceAction::Replace},
    {StepKind::Place, kWord1, 100, 134, PlaceAction::Replace},
    {StepKind::Wait},
    {StepKind::Place, kPen, 125, 41, PlaceAction::Xor},
    {StepKind::Place, kWord2, 96, 134, PlaceAction::Or},
    {StepKind::Place, kPen, 145, 57, PlaceAction::Or},
    {StepKind::Wait},
    {StepKind::Place, kPen, 145, 57, PlaceAction::Xor},
    {StepKind::Place, kWord3, 144, 142, PlaceAction::Xor},
    {StepKind::Place, kPen, 193, 51, PlaceAction::Or},
    {StepKind::Wait},
    {StepKind::Place, kWord4, 96, 135, PlaceAction::Replace},
    {StepKind::Place, kPen, 193, 51, PlaceAction::Xor},
    // The pen stays here, beside the words.
    {StepKind::Place, kPen, 157, 50, PlaceAction::Or},
}};

constexpr int kTopLineCount = 4;
constexpr int kTopRow = 1;
constexpr int kBottomRow = 22;
constexpr int kLastRow = 25;
constexpr int kTextColumn = 5;
constexpr int kLineLength = 32;

class PenWords final : public PenScriptModule {
  public:
    explicit PenWords(ModuleContext& context) : PenScriptModule(context, kPictureFiles) {}

  private:
    void run() override;

    void showBottomLines();
};

void PenWords::run() {
    attachRecordBuffer();
    loadPictures();

    pagePause();
    if (isTrue(state.quitRequested)) {
        return handOff(state.nextProgram);
    }

    setScreenMode(1, 1, 0);
    setColours(state.colourTable(8), state.colourTable(1));
    clearScreen();
    // No text colour is set: the lines appear in the one in force at the start. They are
    // written with the cursor hidden.
    moveCursor(kTopRow, kTextColumn, 0);
    showRecordRange(state.textFirst, state.textFirst + kTopLineCount - 1, kTopRow, kTextColumn, 1,
                    kLineLength);
    showBottomLines();
    runScript(kScript, kWaitPasses);

    state.pauseMode = state.pausePartB + state.pausePartC + state.pausePartE;
    state.promptPos = "2539";
    handOff(state.nextProgram);
}

// The records after the top lines up to textLast, on rows 22 to 25.
void PenWords::showBottomLines() {
    const int first = state.textFirst + kTopLineCount;
    const int last = std::min(state.textLast, first + kLastRow - kBottomRow);
    showRecordRange(first, last, kBottomRow, kTextColumn, 1, kLineLength);
    // The original stopped with an error at a row past the screen; say which text.
    if (state.textLast > last) {
        throw CourseError("penwords: the bottom lines run from record " + std::to_string(first) +
                          " to textLast " + std::to_string(state.textLast) + ", but rows " +
                          std::to_string(kBottomRow) + " to " + std::to_string(kLastRow) +
                          " hold only " + std::to_string(kLastRow - kBottomRow + 1) + " records");
    }
}

}  // namespace

std::unique_ptr<Module> createPenWords(ModuleContext& context) {
    return std::make_unique<PenWords>(context);
}

}  // namespace course
