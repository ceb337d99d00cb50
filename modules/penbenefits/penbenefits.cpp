// Pen animation over benefits: the upper part of the screen blanked, one line of course
// text on row 23, and a pen moving above four benefit pictures by a fixed script.
#include "modules/penbenefits/penbenefits.h"

#include <array>
#include <string_view>

#include "framework/record_display.h"
#include "modules/penbenefits/penbenefits_tables.h"
#include "modules/penwords/pen_script.h"

namespace course {
namespace {

using penbenefits::kPictureFiles;
using penbenefits::kScript;
using penbenefits::kWaitPasses;

// Only the upper part of the screen is blanked; below it stays what the screen mode left.
constexpr int kBlankedLastY = 142;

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
    const TextWindow& window = penbenefits::kTextLine.window;
    readTextRecord(penbenefits::kTextLine.first(state.textFirst));
    moveCursor(window.row, window.column, 0);
    writeText(recordWindow(recordBuffer, window.start, window.length));
    runScript(kScript, kWaitPasses);

    state.promptPos = "2539";
    state.pauseMode = penbenefits::pauseModeAtEnd(state);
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
