// Screen to RGBA: the text screen through the font and the 16 colours, the graphics screen
// through the palette in force. Written to stay within a few copies of the pixel buffer.
#include "pc/render.h"

#include <array>
#include <cstring>

#include "pc/font.h"
#include "pc/palette.h"

namespace pc {
namespace {

// One pixel as it lies in memory: red, green, blue, alpha.
std::uint32_t packed(Rgb rgb) {
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(rgb >> 16),
                                   static_cast<std::uint8_t>(rgb >> 8),
                                   static_cast<std::uint8_t>(rgb), 0xFF};
    std::uint32_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// The last two scan lines of a cell: where the CGA draws its underline cursor.
constexpr int kCursorFirstLine = 6;

void renderText(const Adapter& adapter, BlinkPhase phase, std::uint32_t* out, int width) {
    std::array<std::uint32_t, 16> colours;
    for (int i = 0; i < 16; ++i)
        colours[i] = packed(kTextColours[i]);
    const bool cursorDrawn = adapter.cursorVisible() && phase.cursorShown;
    for (int row = 0; row < kTextRows; ++row) {
        for (int column = 0; column < adapter.columns(); ++column) {
            const Cell& cell = adapter.cell(row, column);
            const std::uint32_t background = colours[(cell.attribute >> 4) & 7];
            const std::uint32_t foreground = colours[cell.attribute & 15];
            const bool hidden = (cell.attribute & 0x80) && !phase.blinkingTextShown;
            const Glyph& rows = glyph(cell.character);
            const bool cursorHere =
                cursorDrawn && row == adapter.cursorRow() && column == adapter.cursorColumn();
            std::uint32_t* cellOut = out + row * kGlyphSize * width + column * kGlyphSize;
            for (int line = 0; line < kGlyphSize; ++line) {
                std::uint8_t bits = hidden ? 0 : rows[line];
                if (cursorHere && line >= kCursorFirstLine)
                    bits = 0xFF;
                std::uint32_t* lineOut = cellOut + line * width;
                for (int bit = 0; bit < kGlyphSize; ++bit) {
                    lineOut[bit] = (bits & (0x80 >> bit)) ? foreground : background;
                }
            }
        }
    }
}

void renderGraphics(const Adapter& adapter, std::uint32_t* out) {
    const auto numbers =
        graphicsColourNumbers(adapter.background(), adapter.palette(), adapter.highIntensity());
    std::array<std::uint32_t, 4> colours;
    for (int i = 0; i < 4; ++i)
        colours[i] = packed(kTextColours[numbers[i]]);
    const std::uint8_t* pixels = adapter.pixels().data();
    for (int i = 0; i < kPixelCount; ++i)
        out[i] = colours[pixels[i] & 3];
}

}  // namespace

BlinkPhase blinkPhaseAt(Microseconds virtualTime) {
    constexpr Microseconds kFrame = 1'000'000 / 60;
    const Microseconds frame = virtualTime / kFrame;
    return BlinkPhase{(frame / 16) % 2 == 0, (frame / 8) % 2 == 0};
}

int renderedWidth(const Adapter& adapter) {
    return adapter.isGraphics() ? kGraphicsWidth : adapter.columns() * kGlyphSize;
}

void renderScreen(const Adapter& adapter, BlinkPhase phase, RenderedScreen& out) {
    out.width = renderedWidth(adapter);
    out.height = kRenderedHeight;
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    std::uint32_t* pixels = out.pixels.data();
    if (adapter.isGraphics()) {
        renderGraphics(adapter, pixels);
    } else {
        renderText(adapter, phase, pixels, out.width);
    }
}

RenderedScreen renderScreen(const Adapter& adapter, BlinkPhase phase) {
    RenderedScreen out;
    renderScreen(adapter, phase, out);
    return out;
}

}  // namespace pc
