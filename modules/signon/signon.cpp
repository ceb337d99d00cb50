// Framed text page: frame, optional logo and title, then course text records textFirst to
// textLast from the row in moduleParam3, with bullets, colour codes, placeholders and wrap.
#include "modules/signon/signon.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "framework/course_error.h"
#include "framework/record_display.h"
#include "modules/signon/page_layout.h"
#include "modules/signon/signon_tables.h"

namespace course {
namespace {

using signon::kFirstShownCharacter;
using signon::kLastRow;
using signon::kLastShownCharacter;
using signon::kTextColumn;
using signon::kTitle;
using signon::kTitleRecords;

constexpr int kBulletX = 39;

// The alternative background of the page.
constexpr int kAltBackground = 8;

std::string parameterError(int index, const std::string& value, std::string_view expected) {
    return "signon: moduleParam" + std::to_string(index) + " \"" + value + "\" is not " +
           std::string(expected);
}

class SignOn final : public Module {
  public:
    explicit SignOn(ModuleContext& context) : Module(context) {}

  private:
    void run() override;

    void clearPageArea();
    void setPageColours();
    int frameColour() const;
    int firstBodyRow() const;
    void showTitle();
    void showPageLine(const PageLine& line);
    void writePageLine(const PageText& line);

    std::string& parameter(int index) { return state.moduleParam(index); }
    const std::string& parameter(int index) const { return state.moduleParam(index); }

    PictureImage bullet_{signon::kBullet.capacity};
};

void SignOn::run() {
    pagePause();
    if (isTrue(state.quitRequested)) {
        return handOff(state.nextProgram);
    }

    setScreenMode(state.graphicsMode, 0);
    // The palette parameter is repaired in the course state for the programs after this.
    if (parameter(7) != "1" && parameter(7) != "0") {
        parameter(7) = "0";
    }
    clearPageArea();
    setPageColours();
    attachRecordBuffer();
    drawCourseFrame(frameColour());
    if (parameter(1) == signon::kShowLogo) {
        placeImage(signon::kLogoX, signon::kLogoY, state.logoImage, PlaceAction::Replace);
    }
    const int firstRow = firstBodyRow();
    loadPicture(state.picturePath + std::string(signon::kBullet.name), bullet_);

    const bool hasTitle = parameter(2) == signon::kShowTitle;
    if (hasTitle) {
        showTitle();
    }
    const int first = state.textFirst + (hasTitle ? kTitleRecords : 0);
    std::vector<std::string> records;
    for (int n = first; n <= state.textLast; ++n) {
        readTextRecord(n);
        records.push_back(recordBuffer);
    }
    for (const PageLine& line :
         layOutPage(records, first, firstRow, parameter(8) == "WW", state.insertText)) {
        showPageLine(line);
    }

    state.promptPos = "2539";
    state.pauseMode = signon::pauseModeAtEnd(state);
    setTextColour(state.colourTable(3));
    handOff(state.nextProgram);
}

void SignOn::clearPageArea() {
    if (parameter(6) == "NO") {
        return;
    }
    if (parameter(6) == "ALL") {
        fillBox(0, 0, 319, 199, 0);
        return;
    }
    // Spares text rows 1 to 5 and the left edge, where a logo and title may stand.
    fillBox(23, 40, 319, 199, 0);
}

void SignOn::setPageColours() {
    const int palette = numericValue(parameter(7));
    if (isTrue(state.altColours)) {
        setColours(kAltBackground, palette);
        return;
    }
    // The display's own range decides which background it takes: read as the original
    // read it, a word or an empty text is colour 0 and "1.0" is 1.
    try {
        setColours(numericValue(parameter(4)), palette);
    } catch (const ConsoleCallError& error) {
        throw CourseError(
            parameterError(4, parameter(4), "a background colour the display takes: ") +
            error.what());
    }
}

int SignOn::frameColour() const {
    const bool red = parameter(5) == "RED" || parameter(5) == "MAG";
    return state.colourTable(red ? 2 : 3);
}

int SignOn::firstBodyRow() const {
    // "5.0" and "+5" are row 5; a text with no number reads as 0, no row of the screen.
    const int row = numericValue(parameter(3));
    if (row < 1 || row > kLastRow) {
        throw CourseError(parameterError(3, parameter(3), "a screen row from 1 to 25"));
    }
    return row;
}

void SignOn::showTitle() {
    showRecordRange(state.textFirst, state.textFirst + kTitleRecords - 1, kTitle.row, kTitle.column,
                    kTitle.start, kTitle.length);
}

void SignOn::showPageLine(const PageLine& line) {
    if (line.bullet) {
        // The bullet sits just left of the text column on the line's row.
        placeImage(kBulletX, line.row * 8 - 8, bullet_, PlaceAction::Replace);
    }
    moveCursor(line.row, kTextColumn);
    writePageLine(line.text);
}

// A colour code sets the text colour and shows as a blank; every other character, above
// 128 too, is shown as it stands.
void SignOn::writePageLine(const PageText& line) {
    const auto last = std::min(line.size(), static_cast<std::size_t>(kLastShownCharacter));
    for (auto k = static_cast<std::size_t>(kFirstShownCharacter); k <= last; ++k) {
        const char16_t c = line[k - 1];
        if (isColourCode(c)) {
            setTextColour(colourOf(c));
            writeText(" ");
        } else {
            writeText(std::string(1, static_cast<char>(c)));
        }
    }
}

}  // namespace

std::unique_ptr<Module> createSignOn(ModuleContext& context) {
    return std::make_unique<SignOn>(context);
}

}  // namespace course
