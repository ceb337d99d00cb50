// The state of the emulated colour graphics adapter: the screen mode, the 25 rows of
// character/attribute cells or the 320x200 pixels, the cursor and the colour settings.
// Console changes it; front ends, dumps and tests read it.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

inline constexpr int kTextRows = 25;
inline constexpr int kMaxTextColumns = 80;
inline constexpr int kGraphicsWidth = 320;
inline constexpr int kGraphicsHeight = 200;
inline constexpr int kPixelCount = kGraphicsWidth * kGraphicsHeight;

inline constexpr int kTextMode = 0;
inline constexpr int kGraphicsMode = 1;

// The attribute the screen starts with: light grey on black.
inline constexpr std::uint8_t kDefaultAttribute = 0x07;
// Colour 3 of the palette: what the graphics screen writes text in unless told otherwise.
inline constexpr int kDefaultGraphicsTextColour = 3;
// The palette the graphics screen starts with: cyan, magenta, light grey.
inline constexpr int kDefaultPalette = 1;

// One character cell of the text screen. The attribute is CGA's byte: bits 0..3 the
// foreground, 4..6 the background, 7 blinking.
struct Cell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = kDefaultAttribute;
    bool operator==(const Cell&) const = default;
};

class Adapter {
  public:
    Adapter() = default;

    int mode() const { return mode_; }
    bool isGraphics() const { return mode_ == kGraphicsMode; }
    // Text columns: 40 or 80 on the text screen, always 40 on the graphics screen.
    int columns() const { return columns_; }

    // Text cells, row 0..24 and column 0..columns()-1 (only meaningful on the text screen).
    const Cell& cell(int row, int column) const { return cells_[row * kMaxTextColumns + column]; }
    // Graphics pixels, colour numbers 0..3, row-major.
    const std::array<std::uint8_t, kPixelCount>& pixels() const { return pixels_; }
    // The colour at (x, y), which must lie on the screen.
    int pixelAt(int x, int y) const { return pixels_[y * kGraphicsWidth + x]; }
    static bool onScreen(int x, int y) {
        return x >= 0 && x < kGraphicsWidth && y >= 0 && y < kGraphicsHeight;
    }

    // Cursor, row 0..24 and column 0..columns()-1.
    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }
    bool cursorVisible() const { return cursorVisible_; }
    // A character went into the last column: the cursor waits there, and the next
    // character goes to column 1 of the next row (or, on row 25, is dropped).
    bool wrapPending() const { return wrapPending_; }

    // Text screen: the attribute new text and clearing use.
    std::uint8_t attribute() const { return attribute_; }
    // Graphics screen: colour 0's 16-colour number, the palette (0 or 1), its intensity,
    // and the colour (1..3) in which text is drawn.
    int background() const { return background_; }
    int palette() const { return palette_; }
    bool highIntensity() const { return highIntensity_; }
    int graphicsTextColour() const { return graphicsTextColour_; }

    // Goes up by one with every change of what the screen shows or how; a front end
    // presents again only when it differs from the count it last presented.
    std::uint64_t changeCount() const { return changeCount_; }

    // --- Changes, checked by the Console before they get here.

    // Enters a mode (text with the given columns, or graphics with 40): colours back to
    // their defaults, screen cleared, cursor home.
    void enterMode(int mode, int columns);
    void setAttribute(std::uint8_t attribute);
    void setGraphicsColours(int background, int palette, bool highIntensity);
    void setGraphicsTextColour(int colour) { graphicsTextColour_ = colour; }
    // Text: every cell blank in the current attribute; graphics: every pixel colour 0.
    // The cursor goes home.
    void clear();
    void setCursor(int row, int column);
    void setCursorVisible(bool visible);
    void setWrapPending(bool pending) { wrapPending_ = pending; }
    // Puts a character at a cell: on the text screen with the current attribute, on the
    // graphics screen drawn in the graphics text colour on colour 0.
    void putCharacter(int row, int column, std::uint8_t code);
    // Sets a pixel; the caller has clipped it to the screen and calls markChanged.
    void setPixel(int x, int y, int colour) {
        pixels_[y * kGraphicsWidth + x] = static_cast<std::uint8_t>(colour);
    }
    // Sets pixels x0..x1 of row y; the caller has clipped them to the screen.
    void fillSpan(int x0, int x1, int y, int colour);
    // Records that pixels were changed through setPixel or fillSpan.
    void markChanged() { ++changeCount_; }

  private:
    int mode_ = kTextMode;
    int columns_ = 40;
    std::array<Cell, kTextRows * kMaxTextColumns> cells_{};
    std::array<std::uint8_t, kPixelCount> pixels_{};
    int cursorRow_ = 0;
    int cursorColumn_ = 0;
    bool cursorVisible_ = false;
    bool wrapPending_ = false;
    std::uint8_t attribute_ = kDefaultAttribute;
    int background_ = 0;
    int palette_ = kDefaultPalette;
    bool highIntensity_ = false;
    int graphicsTextColour_ = kDefaultGraphicsTextColour;
    std::uint64_t changeCount_ = 0;
};

}  // namespace pc
