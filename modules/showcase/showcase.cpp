// Showcase: two "TRAN.SCR" groups with their jewels, two blocks of course text written in
// the same place, and a flickering fan of lines over each group while a note sounds.
#include "modules/showcase/showcase.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "framework/course_error.h"
#include "framework/record_display.h"
#include "modules/showcase/showcase_tables.h"

namespace course {
namespace {

using showcase::kFirstTextRow;
using showcase::kLastTextRow;
using showcase::kLowerJewel;
using showcase::kLowerTran;
using showcase::kTextColumn;
using showcase::kUpperJewel;
using showcase::kUpperTran;
using showcase::kWindowLength;
using showcase::PicturePoint;

struct FanLine {
    int x1;
    int y1;
    int x2;
    int y2;
};

// The short lines that flicker at the upper and the lower "TRAN.SCR" picture.
constexpr std::array<FanLine, 11> kUpperFan{{{25, 8, 17, 36},
                                             {27, 8, 19, 33},
                                             {29, 8, 23, 35},
                                             {31, 8, 26, 31},
                                             {33, 8, 29, 32},
                                             {35, 8, 32, 36},
                                             {37, 8, 36, 33},
                                             {39, 8, 39, 32},
                                             {40, 8, 42, 36},
                                             {42, 8, 45, 34},
                                             {44, 8, 48, 35}}};
constexpr std::array<FanLine, 10> kLowerFan{{{25, 144, 22, 173},
                                             {27, 144, 24, 171},
                                             {29, 144, 27, 170},
                                             {31, 144, 30, 172},
                                             {33, 144, 33, 173},
                                             {35, 144, 36, 170},
                                             {37, 144, 39, 172},
                                             {39, 144, 41, 171},
                                             {41, 144, 43, 173},
                                             {43, 144, 45, 173}}};

constexpr int kFlickerPasses = 42;
// From the pass after half of them the second jewel stands at the group's picture point.
constexpr int kJewelChangeAfterPass = kFlickerPasses / 2;
// The line colour alternates between 0 and this, starting with 0.
constexpr int kFanColour = 2;
constexpr std::string_view kUpperTone = "mbl1n60";
constexpr std::string_view kLowerTone = "mbl1n40";
constexpr int kPassesBetweenFlickers = 3000;

// Graphics background 17; the palette comes from the course state.
constexpr int kBackground = 17;
constexpr int kTextColour = 3;

class Showcase final : public Module {
  public:
    explicit Showcase(ModuleContext& context) : Module(context) {}

  private:
    void run() override;

    void buildPage();
    void showBlock();
    void flicker(std::span<const FanLine> fan, std::string_view tone, PicturePoint jewel);

    PictureImage tranImage_{showcase::kTran.capacity};
    PictureImage jewel1Image_{showcase::kJewel1.capacity};
    PictureImage jewel2Image_{showcase::kJewel2.capacity};
    PictureImage digiImage_{showcase::kDigi.capacity};

    // The record where the next block begins.
    int blockStart_ = 0;
    int row_ = 0;
};

void Showcase::run() {
    attachRecordBuffer();
    loadPicture(state.picturePath + std::string(showcase::kTran.name), tranImage_);
    loadPicture(state.picturePath + std::string(showcase::kJewel1.name), jewel1Image_);
    loadPicture(state.picturePath + std::string(showcase::kJewel2.name), jewel2Image_);
    loadPicture(state.picturePath + std::string(showcase::kDigi.name), digiImage_);

    showcaseEntryPause();
    if (isTrue(state.quitRequested)) {
        return handOff(state.nextProgram);
    }

    buildPage();
    blockStart_ = state.textFirst;
    row_ = kFirstTextRow;
    showBlock();
    showcaseContinuePrompt();
    // The second block is written over the first, line for line.
    row_ = kFirstTextRow;
    showBlock();

    flicker(kUpperFan, kUpperTone, kUpperJewel);
    // Painting the picture again covers whatever the lines drew within its rectangle.
    placeImage(kUpperTran.x, kUpperTran.y, tranImage_, PlaceAction::Replace);
    delayLoop(kPassesBetweenFlickers);
    flicker(kLowerFan, kLowerTone, kLowerJewel);
    placeImage(kLowerTran.x, kLowerTran.y, tranImage_, PlaceAction::Replace);
    placeImage(kLowerJewel.x, kLowerJewel.y, jewel1Image_, PlaceAction::Replace);

    showcaseContinuePrompt();
    // The module sets no pause mode of its own: its continue prompt has already waited.
    handOff(state.nextProgram);
}

void Showcase::buildPage() {
    setScreenMode(1, 0);
    setColours(kBackground, state.paletteNumber);
    clearScreen();
    placeImage(kUpperTran.x, kUpperTran.y, tranImage_, PlaceAction::Xor);
    placeImage(kLowerTran.x, kLowerTran.y, tranImage_, PlaceAction::Xor);
    placeImage(kUpperJewel.x, kUpperJewel.y, jewel1Image_, PlaceAction::Replace);
    placeImage(showcase::kDigiPoint.x, showcase::kDigiPoint.y, digiImage_, PlaceAction::Xor);
}

// Shows the records from blockStart_ up to and including the one marked with ">" in
// column 1, never past textLast; the marker line is shown as the block's last line.
void Showcase::showBlock() {
    setTextColour(kTextColour);
    const int first = blockStart_;
    for (int n = first; n <= state.textLast; ++n) {
        readTextRecord(n);
        // Colour codes mean nothing here: they show as blanks.
        for (char& c : recordBuffer) {
            if (static_cast<unsigned char>(c) > 128) {
                c = ' ';
            }
        }
        const bool lastOfBlock = !recordBuffer.empty() && recordBuffer.front() == kBlockEnd;
        if (lastOfBlock) {
            blockStart_ = n + 1;
        }
        // The original stopped with an error at a row past the screen; say which text.
        if (row_ > kLastTextRow) {
            throw CourseError("showcase: the text block from record " + std::to_string(first) +
                              " (textLast " + std::to_string(state.textLast) + ") has more than " +
                              std::to_string(kLastTextRow - kFirstTextRow + 1) + " lines; record " +
                              std::to_string(n) + " would need row " + std::to_string(row_));
        }
        moveCursor(row_, kTextColumn);
        writeText(std::string_view(recordBuffer).substr(kTextColumn - 1, kWindowLength));
        ++row_;
        if (lastOfBlock) {
            break;
        }
    }
}

// One fan flickers while its note sounds in the background: each pass draws the lines in
// the other colour, and from the pass after half of them the second jewel stands below.
void Showcase::flicker(std::span<const FanLine> fan, std::string_view tone, PicturePoint jewel) {
    int colour = kFanColour;
    playTones(tone);
    for (int pass = 1; pass <= kFlickerPasses; ++pass) {
        colour = kFanColour - colour;
        for (const FanLine& line : fan) {
            drawLine(line.x1, line.y1, line.x2, line.y2, colour);
        }
        if (pass > kJewelChangeAfterPass) {
            placeImage(jewel.x, jewel.y, jewel2Image_, PlaceAction::Replace);
        }
    }
}

}  // namespace

std::unique_ptr<Module> createShowcase(ModuleContext& context) {
    return std::make_unique<Showcase>(context);
}

}  // namespace course
