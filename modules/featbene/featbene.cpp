// Feature or benefit pictures: a heading, then two screens of four pictures with their
// statements; the learner types F or B for each and the module writes the fixed verdicts.
#include "modules/featbene/featbene.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "framework/hand_off.h"
#include "modules/common/picture_files.h"
#include "modules/common/table_module.h"
#include "modules/featbene/featbene_tables.h"

namespace course {
namespace {

using featbene::kPictures;
using featbene::kPicturesPerScreen;

struct ScreenLayout {
    std::array<int, kPicturesPerScreen> answerRows;
    std::array<int, kPicturesPerScreen> verdictRows;
    // "B" where picture k's statement is a benefit, "F" where it is a feature.
    std::string_view pictureKinds;
};

constexpr std::array<ScreenLayout, 2> kScreens{{
    {{8, 13, 17, 21}, {9, 14, 18, 22}, "BFBF"},
    {{8, 13, 16, 21}, {10, 14, 19, 22}, "FBBF"},
}};

// Everything below the heading, from this pixel row on, is blanked for each screen.
constexpr int kBelowHeadingY = 52;

constexpr int kAnswerColumn = 13;
constexpr char kAnswerMark = '_';
constexpr std::string_view kAnswerPrompt = "Type F or B - ";
constexpr int kPromptRow = 25;
// The prompt ends at column 38 so that the echoed key stands at column 39.
constexpr int kPromptColumn = 25;
constexpr int kEchoColumn = 39;
// The prompt and its echo: columns 25..39.
constexpr int kPromptBlanks = 15;
// The original blanked row 24, columns 10..24, after every key it showed.
constexpr int kRow24BlankRow = 24;
constexpr int kRow24BlankColumn = 10;
constexpr int kRow24Blanks = 15;
// Keys are taken from "A" to "z"; anything else is refused before it is shown.
constexpr int kLowestKey = 65;
constexpr int kHighestKey = 122;
constexpr int kLowerCaseFrom = 97;
constexpr int kCaseDistance = 32;

constexpr int kVerdictColumn = 23;
constexpr std::string_view kBenefitVerdict = "This is a Benefit";
constexpr std::string_view kFeatureVerdict = "This is a Feature";

constexpr int kSpacePromptRow = 25;
constexpr int kSpacePromptColumn = 8;

std::string blanks(std::size_t count) {
    return std::string(count, ' ');
}

class FeatBene final : public TableModule {
  public:
    explicit FeatBene(ModuleContext& context)
        : TableModule(context), images_(imagesFor(kPictures)) {}

  private:
    void run() override;

    void showHeading();
    void showPictureScreen();
    void askFeatureOrBenefit();
    std::string readFeatureOrBenefit(int row);
    void waitForSpaceBar();
    void throwAwayWaitingKeys();

    // Screen 1 is any screen number other than 2, as the original tested it.
    const ScreenLayout& layout() const { return kScreens[screenNumber_ == 2 ? 1 : 0]; }

    std::vector<PictureImage> images_;
    int screenNumber_ = 0;
};

void FeatBene::run() {
    attachRecordBuffer();
    for (std::size_t i = 0; i < kPictures.size(); ++i) {
        loadPicture(state.picturePath + std::string(kPictures[i].name), images_[i]);
    }
    screenNumber_ = 0;

    pagePause();
    if (isTrue(state.quitRequested)) {
        return handOff(state.nextProgram);
    }

    setScreenMode(1, 0);
    setColours(state.colourTable(8), state.paletteNumber);
    clearScreen();
    showHeading();

    showPictureScreen();
    askFeatureOrBenefit();
    waitForSpaceBar();
    showPictureScreen();
    askFeatureOrBenefit();

    state.promptPos = "2539";
    state.pauseMode = featbene::pauseModeAtEnd(state);
    setTextColour(state.drawColour(4));
    handOff(state.nextProgram);
}

// Characters 4..40 from column 8 run four characters past the 40-column screen; the
// display carries them on to the start of the next row, as the original's did.
void FeatBene::showHeading() {
    setTextColour(state.drawColour(2));
    // The cursor is hidden here for the rest of the module.
    const TextWindow& heading = featbene::kHeading.window;
    moveCursor(heading.row, heading.column, 0);
    showRange(featbene::kHeading);
}

void FeatBene::showPictureScreen() {
    setTextColour(state.drawColour(4));
    ++screenNumber_;
    const bool secondScreen = screenNumber_ == 2;
    const RecordRange& statements = secondScreen ? featbene::kScreen2 : featbene::kScreen1;

    fillBox(0, kBelowHeadingY, 319, 199, 0);
    // A textLast that asks for rows past 25 is refused at the first such row.
    showRange(statements);

    const std::size_t firstPicture = secondScreen ? kPicturesPerScreen : 0;
    for (std::size_t i = firstPicture; i < firstPicture + kPicturesPerScreen; ++i) {
        placeImage(kPictures[i].x, kPictures[i].y, images_[i], PlaceAction::Replace);
    }
}

// Every answer is taken as it is: the verdicts are the same whatever the learner typed,
// and the learner's letters stay beside them.
void FeatBene::askFeatureOrBenefit() {
    const ScreenLayout& rows = layout();
    setTextColour(state.drawColour(3));
    for (int k = 0; k < kPicturesPerScreen; ++k) {
        for (;;) {
            moveCursor(rows.answerRows[k], kAnswerColumn);
            const std::string key = readFeatureOrBenefit(rows.answerRows[k]);
            if (key == "B" || key == "F") {
                break;
            }
            beep();
        }
        moveCursor(kPromptRow, kPromptColumn);
        writeText(blanks(kPromptBlanks));
    }
    for (int k = 0; k < kPicturesPerScreen; ++k) {
        moveCursor(rows.verdictRows[k], kVerdictColumn);
        writeText(rows.pictureKinds[k] == 'B' ? kBenefitVerdict : kFeatureVerdict);
    }
}

// Called with the cursor at (row, 13). Keys from "A" to "z" are shown at the answer place
// and after the prompt and returned, lower-case letters as capitals; any other key beeps
// and the question is put again.
std::string FeatBene::readFeatureOrBenefit(int row) {
    const KeyHint hint = sayKeys({"Type F or B", "FB"});
    for (;;) {
        writeText(std::string(1, kAnswerMark));
        moveCursor(kPromptRow, kPromptColumn);
        writeText(kAnswerPrompt);
        throwAwayWaitingKeys();
        std::string key;
        while (key.empty()) {
            key = pollKey();
        }
        const int code = static_cast<unsigned char>(key.front());
        if (code < kLowestKey || code > kHighestKey) {
            beep();
            moveCursor(row, kAnswerColumn);
            continue;
        }
        if (code >= kLowerCaseFrom) {
            key = std::string(1, static_cast<char>(code - kCaseDistance));
        }
        moveCursor(row, kAnswerColumn, 0);
        writeLine(key);
        moveCursor(kPromptRow, kEchoColumn);
        writeText(key);
        moveCursor(kRow24BlankRow, kRow24BlankColumn);
        writeText(blanks(kRow24Blanks));
        return key;
    }
}

// Only the space bar goes on; every other key is swallowed without a sound.
void FeatBene::waitForSpaceBar() {
    setTextColour(state.drawColour(4));
    moveCursor(kSpacePromptRow, kSpacePromptColumn, 0);
    writeText(state.spacePrompt);
    throwAwayWaitingKeys();
    const KeyHint hint = sayKeys(pauseKeyHint(kSpaceBarPause));
    while (pollKey() != " ") {
    }
    moveCursor(kSpacePromptRow, kSpacePromptColumn, 0);
    writeText(blanks(state.spacePrompt.size()));
}

void FeatBene::throwAwayWaitingKeys() {
    while (!pollKey().empty()) {
    }
}

}  // namespace

std::unique_ptr<Module> createFeatBene(ModuleContext& context) {
    return std::make_unique<FeatBene>(context);
}

}  // namespace course
