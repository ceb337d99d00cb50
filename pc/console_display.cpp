// The Console's display operations: screen mode, width and colours, the cursor, text on
// either screen, and the graphics statements. Arguments the original BASIC refused with
// "Illegal function call" raise a ConsoleError naming the operation and the value.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "pc/console.h"
#include "pc/draw.h"
#include "pc/private/console_checks.h"

namespace pc {
namespace {

// GW-BASIC takes any colour 0..255 in a graphics statement and draws numbers above the
// last colour of the mode in that last colour.
int drawingColour(const char* operation, const char* what, int colour) {
    requireRange(operation, what, colour, 0, 255);
    return std::min(colour, 3);
}

void requireGraphics(const Adapter& adapter, const char* operation) {
    if (!adapter.isGraphics()) {
        throw ConsoleError(std::string(operation) + ": only on the graphics screen (mode 1)");
    }
}

}  // namespace

void Console::setScreenMode(int mode, int /*colourBurst*/, int /*page*/) {
    requireRange("setScreenMode", "mode", mode, kTextMode, kGraphicsMode);
    if (mode == adapter_.mode())
        return;
    // The graphics screen has 40 text columns, and the text screen entered from it too.
    adapter_.enterMode(mode, mode == kGraphicsMode ? 40 : adapter_.columns());
}

void Console::setTextWidth(int columns) {
    if (adapter_.isGraphics()) {
        if (columns != 40) {
            throw ConsoleError("setTextWidth: " + std::to_string(columns) +
                               " columns (the graphics screen has 40)");
        }
        return;
    }
    if (columns != 40 && columns != 80) {
        throw ConsoleError("setTextWidth: " + std::to_string(columns) +
                           " columns (expected 40 or 80)");
    }
    // As GW-BASIC's WIDTH: a new width clears the screen; the width in force changes nothing.
    if (columns == adapter_.columns())
        return;
    adapter_.enterMode(kTextMode, columns);
}

void Console::setColours(int a, std::optional<int> b) {
    if (adapter_.isGraphics()) {
        requireRange("setColours", "background", a, 0, 255);
        if (b)
            requireRange("setColours", "palette", *b, 0, 255);
        // Bit 16 of the background sets the colour-select register's intensity bit, which
        // brightens the three palette colours; an odd palette number selects palette 1.
        const int palette = b ? *b % 2 : adapter_.palette();
        adapter_.setGraphicsColours(a & 15, palette, (a & 16) != 0);
        return;
    }
    requireRange("setColours", "foreground", a, 0, 31);
    const int background = b ? *b : (adapter_.attribute() >> 4) & 7;
    if (b)
        requireRange("setColours", "background", *b, 0, 15);
    const int blink = a >= 16 ? 0x80 : 0;
    adapter_.setAttribute(static_cast<std::uint8_t>(blink | ((background & 7) << 4) | (a & 15)));
}

void Console::clearScreen() {
    adapter_.clear();
}

void Console::moveCursor(std::optional<int> row, int column, std::optional<int> cursorVisible) {
    const int newRow = row ? *row : adapter_.cursorRow() + 1;
    requireRange("moveCursor", "row", newRow, 1, kTextRows);
    requireRange("moveCursor", "column", column, 1, adapter_.columns());
    adapter_.setCursor(newRow - 1, column - 1);
    if (cursorVisible)
        adapter_.setCursorVisible(*cursorVisible != 0);
}

void Console::writeText(Cp437View text) {
    const int lastColumn = adapter_.columns() - 1;
    const int lastRow = kTextRows - 1;
    int written = 0;
    for (const char byte : text.bytes()) {
        if (adapter_.wrapPending()) {
            // The screen never scrolls: on row 25 what runs past the last column is lost.
            if (adapter_.cursorRow() == lastRow)
                break;
            adapter_.setCursor(adapter_.cursorRow() + 1, 0);
        }
        const int row = adapter_.cursorRow();
        const int column = adapter_.cursorColumn();
        adapter_.putCharacter(row, column, static_cast<std::uint8_t>(byte));
        ++written;
        if (column == lastColumn) {
            adapter_.setWrapPending(true);
        } else {
            adapter_.setCursor(row, column + 1);
        }
    }
    spend(written * kCharacterCost);
}

void Console::writeLine(Cp437View text) {
    writeText(text);
    const int nextRow = std::min(adapter_.cursorRow() + 1, kTextRows - 1);
    adapter_.setCursor(nextRow, 0);
}

int Console::cursorColumn() const {
    return adapter_.cursorColumn() + 1;
}

int Console::cursorRow() const {
    return adapter_.cursorRow() + 1;
}

void Console::setTextColour(int colour) {
    // The original set this colour by writing the text colour cell directly, which also
    // takes 0: text then drawn in colour 0 erases its cells.
    requireRange("setTextColour", "colour", colour, 0, 3);
    adapter_.setGraphicsTextColour(colour);
}

void Console::hideKeyLabels() {
    // The screen never shows GW-BASIC's key label row, so there is nothing to hide.
}

void Console::drawLine(int x1, int y1, int x2, int y2, int colour) {
    requireGraphics(adapter_, "drawLine");
    const int c = drawingColour("drawLine", "colour", colour);
    chargeDrawing(drawLinePixels(adapter_, x1, y1, x2, y2, c));
}

void Console::drawBox(int x1, int y1, int x2, int y2, int colour) {
    requireGraphics(adapter_, "drawBox");
    const int c = drawingColour("drawBox", "colour", colour);
    chargeDrawing(drawBoxPixels(adapter_, x1, y1, x2, y2, c));
}

void Console::fillBox(int x1, int y1, int x2, int y2, int colour) {
    requireGraphics(adapter_, "fillBox");
    const int c = drawingColour("fillBox", "colour", colour);
    chargeDrawing(fillBoxPixels(adapter_, x1, y1, x2, y2, c));
}

void Console::floodFill(int x, int y, int colour, int border) {
    requireGraphics(adapter_, "floodFill");
    const int c = drawingColour("floodFill", "colour", colour);
    const int b = drawingColour("floodFill", "border", border);
    chargeDrawing(floodFillPixels(adapter_, x, y, c, b));
}

int Console::pixel(int x, int y) const {
    requireGraphics(adapter_, "pixel");
    // As GW-BASIC's POINT: a point off the screen reads as -1.
    return Adapter::onScreen(x, y) ? adapter_.pixelAt(x, y) : -1;
}

void Console::combinePixels(int x, int y, std::span<const std::uint8_t> colours, PixelOp op) {
    requireGraphics(adapter_, "combinePixels");
    if (y < 0 || y >= kGraphicsHeight)
        return;
    const int first = std::max(x, 0);
    const auto end = static_cast<int>(
        std::min<std::int64_t>(static_cast<std::int64_t>(x) + std::ssize(colours), kGraphicsWidth));
    if (first >= end)
        return;
    for (int column = first; column < end; ++column) {
        const int value = colours[static_cast<std::size_t>(column - x)] & 3;
        const int old = adapter_.pixelAt(column, y);
        switch (op) {
            case PixelOp::Replace:
                adapter_.setPixel(column, y, value);
                break;
            case PixelOp::Xor:
                adapter_.setPixel(column, y, old ^ value);
                break;
            case PixelOp::Or:
                adapter_.setPixel(column, y, old | value);
                break;
        }
    }
    adapter_.markChanged();
}

void Console::chargeDrawing(int pixels) {
    spend(kDrawStatementCost + pixels * kDrawPixelCost);
}

}  // namespace pc
