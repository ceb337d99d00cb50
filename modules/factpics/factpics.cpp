// Numbered picture list: two heading lines of course text with their colour codes, and
// the numbers 1 to 5 down the left with a picture beside each.
#include "modules/factpics/factpics.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "framework/course_text.h"
#include "modules/common/picture_files.h"
#include "modules/common/table_module.h"
#include "modules/factpics/factpics_tables.h"

namespace course {
namespace {

using factpics::kPictures;
using factpics::kPictureX;
using factpics::numberRow;
using factpics::pictureY;

// Course text characters with codes above 128 set the text colour code − 128.
constexpr int kColourCodeOffset = 128;

constexpr int kNumberColumn = 3;

class FactPics final : public TableModule {
  public:
    explicit FactPics(ModuleContext& context)
        : TableModule(context), images_(imagesFor(kPictures)) {}

  private:
    void run() override;

    void showHeading();
    void showList();

    std::vector<PictureImage> images_;
};

// The pictures are loaded while the previous page is still on screen, before its pause.
void FactPics::run() {
    for (std::size_t n = 0; n < kPictures.size(); ++n) {
        loadPicture(state.picturePath + std::string(kPictures[n].name), images_[n]);
    }
    attachRecordBuffer();

    pagePause();
    if (isTrue(state.quitRequested)) {
        return handOff(state.nextProgram);
    }

    setScreenMode(state.graphicsMode, 0);
    // With the alternative colours the screen keeps those the mode change gave it.
    if (!isTrue(state.altColours)) {
        setColours(state.colourTable(16), state.paletteNumber);
    }
    clearScreen();
    showHeading();
    showList();

    // The page keeps the prompt position the page before it left.
    state.pauseMode = factpics::pauseModeAtEnd(state);
    handOff(state.nextProgram);
}

void FactPics::showHeading() {
    showColouredRange(factpics::kHeading, kColourCodeOffset);
}

// The numbers are written in whatever colour the heading left in force. Each is printed as
// BASIC prints a positive number, with a leading blank, and then the full stop.
void FactPics::showList() {
    for (std::size_t i = 0; i < kPictures.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        moveCursor(numberRow(n), kNumberColumn);
        writeText(" " + std::to_string(n));
        writeLine(".");
        placeImage(kPictureX, pictureY(n), images_[i], PlaceAction::Replace);
    }
}

}  // namespace

std::unique_ptr<Module> createFactPics(ModuleContext& context) {
    return std::make_unique<FactPics>(context);
}

}  // namespace course
