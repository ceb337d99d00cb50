// Pen animation over benefits: the upper part of the screen blanked, one line of course
// text on row 23, and a pen moving above four benefit pictures by a fixed script.
#include "modules/penbenefits/penbenefits.h"

#include <array>
#include <string_view>

#include "modules/penwords/pen_script.h"

namespace course {
namespace {

// The pictures, loaded in this order, each into an image of its own capacity.
enum Picture { kPen, kBenefit1, kBenefit2, kBenefit3, kBenefit4, kPictureCount };

// The pen is the file penwords uses, in a smaller image that it fits.
constexpr std::array<PictureFile, kPictureCount> kPictureFiles{{{"BPEN.SCR", 1772},
                                                                {"BEN1.SCR", 22},
                                                                {"BEN2.SCR", 322},
                                                                {"BEN3.SCR", 602},
                                                                {"BEN4.SCR", 942}}};

constexpr int kWaitPasses = 250;

// The pen is shown and taken away by exclusive-or, so what lay under it comes back
// exactly; "BEN3.SCR" is mixed by exclusive-or into the first two benefit pictures.
constexpr std::array<ScriptStep, 14> kScript{{
    {StepKind::Place, kBenefit1, 79, 100, PlaceAction::Replace},
    {StepKind::Place, kPen, 88, 8, PlaceAction::Xor},
    {StepKind::Wait},
    {StepKind::Place, kPen, 88, 8, PlaceAction::Xor},
    {StepKind::Place, kBenefit2, 75, 91, PlaceAction::Replace},
    {StepKind::Place, kPen, 118, 22, PlaceAction::Xor},
    {StepKind::Wait},
    {StepKind::Place, kPen, 118, 22, PlaceAction::Xor},
    {StepKind::Place, kBenefit3, 118, 96, PlaceAction::Xor},
    {StepKind::Place, kPen, 162, 24, PlaceAction::Xor},
    {StepKind::Wait},
    {StepKind::Place, kPen, 162, 24, PlaceAction::Xor},
    {StepKind::Place, kBenefit4, 75, 92, PlaceAction::Replace},
    // The pen stays here.
    {StepKind::Place, kPen, 175, 12, PlaceAction::Xor},
}};

// Only the upper part of the screen is blanked; below it stays what the screen mode left.
constexpr int kBlankedLastY = 142;
constexpr int kTextRow = 23;
constexpr int kTextColumn = 20;
constexpr std::size_t kLineLength = 21;

class PenBenefits final : public PenScriptModule {
  public:
    explicit PenBenefits(ModuleContext& context) : PenScriptModule(context, kPictureFiles) {}

  private:
    void run() override;
};

void PenBenefits::run() {
    loadPictures();

    pagePause();
    if (isTrue(state.quitRequested)) {
        return handOff(state.nextProgram);
    }

    // A mode already in force keeps what is shown, so the previous page's lower part stays.
    setScreenMode(state.graphicsMode, 1);
    attachRecordBuffer();
    setColours(state.colourTable(16), state.paletteNumber);
    fillBox(0, 0, 319, kBlankedLastY, 0);
    // No text colour is set: the line appears in the one in force at the start.
    readTextRecord(state.textFirst);
    moveCursor(kTextRow, kTextColumn, 0);
    writeText(std::string_view(recordBuffer).substr(0, kLineLength));
    runScript(kScript, kWaitPasses);

    state.promptPos = "2539";
    state.pauseMode = state.pausePartB + state.pausePartC + state.pausePartE;
    // The screen does not change; the cursor ends hidden at row 2, column 1.
    moveCursor(1, 1, 0);
    writeLine("");
    handOff(state.nextProgram);
}

}  // namespace

std::unique_ptr<Module> createPenBenefits(ModuleContext& context) {
    return std::make_unique<PenBenefits>(context);
}

}  // namespace course
