// Situation pictures: a title and six labelled subjects with their pictures, then two
// pages that explain three subjects each, every line written with its colour codes.
#include "modules/situation/situation.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "framework/hand_off.h"
#include "modules/common/picture_files.h"
#include "modules/common/table_module.h"
#include "modules/situation/situation_tables.h"

namespace course {
namespace {

using situation::explanationRow;
using situation::kLinesPerSubject;
using situation::kPictures;
using situation::kSubjectCount;
using situation::kSubjectsPerPage;
using situation::labelRow;
using situation::PictureOffset;
using situation::pictureY;

// Course text characters with codes above 128 set the text colour code − 128.
constexpr int kColourCodeOffset = 128;

// Below the two heading rows, prompt line included, the second page starts afresh.
constexpr int kBelowHeadingY = 20;

constexpr int kSpacePromptRow = 25;
constexpr int kSpacePromptColumn = 7;

class Situation final : public TableModule {
  public:
    explicit Situation(ModuleContext& context)
        : TableModule(context), images_(imagesFor(kPictures)) {}

  private:
    void run() override;

    void showTitle();
    void showListPage();
    void showExplanationPages();
    void waitForSpace();
    void placePicture(int k, PictureOffset place, int row);

    std::vector<PictureImage> images_;
};

void Situation::run() {
    attachRecordBuffer();
    for (std::size_t k = 0; k < kPictures.size(); ++k) {
        loadPicture(state.picturePath + std::string(kPictures[k].name), images_[k]);
    }

    pagePause();
    if (isTrue(state.quitRequested)) {
        return handOff(state.nextProgram);
    }

    clearScreen();
    setScreenMode(state.graphicsMode, 0);
    setColours(state.colourTable(16), state.paletteNumber);
    showTitle();
    showListPage();
    waitForSpace();
    showExplanationPages();

    state.promptPos = "2539";
    state.pauseMode = situation::pauseModeAtEnd(state);
    handOff(state.nextProgram);
}

// The text colour is set once, here; from then on only colour codes in the course text
// change it, and each stays in force for the lines and prompts after it.
void Situation::showTitle() {
    setTextColour(state.drawColour(4));
    showColouredRange(situation::kTitle, kColourCodeOffset);
}

void Situation::showListPage() {
    const TextWindow& label = situation::kLabels.window;
    for (int k = 0; k < kSubjectCount; ++k) {
        readTextRecord(situation::kLabels.first(state.textFirst) + k);
        const int row = labelRow(k);
        moveCursor(row, label.column);
        writeColouredLine(recordBuffer, label.start, label.start + label.length - 1,
                          kColourCodeOffset);
        placePicture(k, kPictures[k].onList, row);
    }
}

void Situation::showExplanationPages() {
    clearScreen();
    showColouredRange(situation::kHeading, kColourCodeOffset);

    const TextWindow& explanation = situation::kExplanations.window;
    int nextRecord = situation::kExplanations.first(state.textFirst);
    for (int k = 0; k < kSubjectCount; ++k) {
        const int firstRow = explanationRow(k);
        placePicture(k, kPictures[k].onExplanation, firstRow);
        for (int line = 0; line < kLinesPerSubject; ++line) {
            readTextRecord(nextRecord + line);
            moveCursor(firstRow + line, explanation.column);
            writeColouredLine(recordBuffer, explanation.start,
                              explanation.start + explanation.length - 1, kColourCodeOffset);
        }
        nextRecord += kLinesPerSubject;
        if (k + 1 == kSubjectsPerPage) {
            waitForSpace();
            fillBox(0, kBelowHeadingY, 319, 199, state.drawColour(1));
        }
    }
}

// The prompt stays: what follows clears the screen or the area below the heading. Only
// the space bar goes on; every other key, Q as well, is ignored without a sound.
void Situation::waitForSpace() {
    while (!pollKey().empty()) {
    }
    moveCursor(kSpacePromptRow, kSpacePromptColumn);
    writeText(state.spacePrompt);
    const KeyHint hint = sayKeys(pauseKeyHint(kSpaceBarPause));
    while (waitKey() != " ") {
    }
}

void Situation::placePicture(int k, PictureOffset place, int row) {
    placeImage(place.x, pictureY(place, row), images_[k], PlaceAction::Replace);
}

}  // namespace

std::unique_ptr<Module> createSituation(ModuleContext& context) {
    return std::make_unique<Situation>(context);
}

}  // namespace course
