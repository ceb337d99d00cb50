// The adapter's state changes: modes, clearing, the cursor and characters in cells of
// either screen.
#include "pc/adapter.h"

#include <algorithm>

#include "pc/font.h"

namespace pc {

// The mode and attribute must be set before clear(), which picks pixels or cells by the mode and
// fills cells with the attribute. Cursor visibility carries over.
void Adapter::enterMode(int mode, int columns) {
    mode_ = mode;
    columns_ = columns;
    attribute_ = kDefaultAttribute;
    background_ = 0;
    palette_ = kDefaultPalette;
    highIntensity_ = false;
    graphicsTextColour_ = kDefaultGraphicsTextColour;
    clear();
}

// Cells already on the screen keep their own attribute, so nothing shown changes and the count
// stays.
void Adapter::setAttribute(std::uint8_t attribute) {
    attribute_ = attribute;
}

void Adapter::setGraphicsColours(int background, int palette, bool highIntensity) {
    background_ = background;
    palette_ = palette;
    highIntensity_ = highIntensity;
    ++changeCount_;
}

void Adapter::clear() {
    if (isGraphics()) {
        pixels_.fill(0);
    } else {
        cells_.fill(Cell{' ', attribute_});
    }
    cursorRow_ = 0;
    cursorColumn_ = 0;
    wrapPending_ = false;
    ++changeCount_;
}

void Adapter::setCursor(int row, int column) {
    cursorRow_ = row;
    cursorColumn_ = column;
    wrapPending_ = false;
    // Moving a hidden cursor changes nothing that is shown, so it doesn't count as a change.
    if (cursorVisible_)
        ++changeCount_;
}

void Adapter::setCursorVisible(bool visible) {
    if (visible != cursorVisible_)
        ++changeCount_;
    cursorVisible_ = visible;
}

void Adapter::putCharacter(int row, int column, std::uint8_t code) {
    ++changeCount_;
    if (!isGraphics()) {
        // Rows are kMaxTextColumns apart even in 40-column mode, so row 2, column 5 is cell 165 in
        // either width.
        cells_[row * kMaxTextColumns + column] = Cell{code, attribute_};
        return;
    }
    // As GW-BASIC draws text on the 320x200 screen: the glyph's pixels in the text colour,
    // the rest of the cell colour 0.
    const Glyph& rows = glyph(code);
    const auto colour = static_cast<std::uint8_t>(graphicsTextColour_);
    for (int line = 0; line < kGlyphSize; ++line) {
        std::uint8_t* out =
            &pixels_[(row * kGlyphSize + line) * kGraphicsWidth + column * kGlyphSize];
        for (int bit = 0; bit < kGlyphSize; ++bit) {
            // Bit 7 of a glyph row is its leftmost pixel. Unset bits write 0, so whatever was in
            // the cell before is erased.
            out[bit] = (rows[line] & (0x80 >> bit)) ? colour : 0;
        }
    }
}

void Adapter::fillSpan(int x0, int x1, int y, int colour) {
    auto* row = &pixels_[y * kGraphicsWidth];
    // std::fill stops before its end, hence the + 1: x0 = 3 and x1 = 5 set three pixels.
    std::fill(row + x0, row + x1 + 1, static_cast<std::uint8_t>(colour));
}

}  // namespace pc
