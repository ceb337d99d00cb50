// Pen animation over words: four lines of course text at the top, a few at the bottom,
// and between them a pen that moves over four word pictures by a fixed script.
#include "modules/penwords/penwords.h"

#include <algorithm>
#include <array>
#include <string>

#include "framework/course_error.h"
#include "modules/penwords/pen_script.h"
#include "modules/penwords/penwords_tables.h"

namespace course {
namespace {

using penwords::kPictureFiles;
using penwords::kScript;
using penwords::kWaitPasses;

using penwords::kBottomLines;
using penwords::kTopLines;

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
    const TextWindow& top = kTopLines.window;
    moveCursor(top.row, top.column, 0);
    showRange(kTopLines);
    showBottomLines();
    runScript(kScript, kWaitPasses);

    state.pauseMode = penwords::pauseModeAtEnd(state);
    state.promptPos = "2539";
    handOff(state.nextProgram);
}

// The records after the top lines up to textLast, on rows 22 to 25.
void PenWords::showBottomLines() {
    const TextWindow& bottom = kBottomLines.window;
    const int first = kBottomLines.first(state.textFirst);
    const int last = std::min(kBottomLines.last(state.textFirst, state.textLast),
                              first + bottom.lastRow - bottom.row);
    showRecordRange(first, last, bottom.row, bottom.column, bottom.start, bottom.length);
    // The original stopped with an error at a row past the screen; say which text.
    if (state.textLast > last) {
        throw CourseError("penwords: the bottom lines run from record " + std::to_string(first) +
                          " to textLast " + std::to_string(state.textLast) + ", but rows " +
                          std::to_string(bottom.row) + " to " + std::to_string(bottom.lastRow) +
                          " hold only " + std::to_string(bottom.lastRow - bottom.row + 1) +
                          " records");
    }
}

}  // namespace

std::unique_ptr<Module> createPenWords(ModuleContext& context) {
    return std::make_unique<PenWords>(context);
}

}  // namespace course
