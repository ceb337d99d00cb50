// Screen to pixels: the text screen through the font and the 16 colours, the graphics
// screen through the palette in force. Written to stay within a few copies of the pixel
// buffer; the colours come as the target's own words, so no pass converts them.
#include "pc/render.h"

#include <array>
#include <bit>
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

// The frames of each half of a blink cycle. The blinking text's period is a whole number
// of the cursor's, so every flip of either falls on a cursor flip.
constexpr Microseconds kCursorFlipFrames = 8;
constexpr Microseconds kTextFlipFrames = 2 * kCursorFlipFrames;

// The last two scan lines of a cell: where the CGA draws its underline cursor.
constexpr int kCursorFirstLine = 6;

// Four pixels at once, through the compiler's portable vector extension (one SSE or NEON
// register, or plain scalar code where there is none).
using Quad = std::uint32_t __attribute__((vector_size(16)));

void storeQuad(std::uint32_t* out, Quad quad) {
    std::memcpy(out, &quad, sizeof quad);
}

// For each glyph row byte, its eight pixels as all-ones (ink) or zero masks, so that a
// pixel is background ^ ((foreground ^ background) & mask): no branch per pixel.
using RowMasks = std::array<std::array<Quad, 2>, 256>;

const RowMasks& rowMasks() {
    static const RowMasks masks = [] {
        RowMasks table{};
        for (int bits = 0; bits < 256; ++bits) {
            for (int bit = 0; bit < kGlyphSize; ++bit) {
                table[bits][bit / 4][bit % 4] = (bits & (0x80 >> bit)) ? 0xFFFFFFFFu : 0u;
            }
        }
        return table;
    }();
    return masks;
}

// Character row `row` of the text screen: its eight pixel rows.
void renderTextRow(const Adapter& adapter, BlinkPhase phase, const PixelTarget& target, int row) {
    const std::array<std::uint32_t, 16>& colours = target.colours;
    const int pitch = target.pitch;
    const RowMasks& masks = rowMasks();
    const bool cursorInRow =
        adapter.cursorVisible() && phase.cursorShown && row == adapter.cursorRow();
    for (int column = 0; column < adapter.columns(); ++column) {
        const Cell& cell = adapter.cell(row, column);
        const std::uint32_t backgroundColour = colours[(cell.attribute >> 4) & 7];
        const Quad background = Quad{} + backgroundColour;
        const Quad ink = Quad{} + (colours[cell.attribute & 15] ^ backgroundColour);
        const bool hidden = (cell.attribute & 0x80) && !phase.blinkingTextShown;
        const Glyph& rows = glyph(cell.character);
        const bool cursorHere = cursorInRow && column == adapter.cursorColumn();
        std::uint32_t* cellOut = target.pixels + row * kGlyphSize * pitch + column * kGlyphSize;
        for (int line = 0; line < kGlyphSize; ++line) {
            std::uint8_t bits = hidden ? 0 : rows[line];
            if (cursorHere && line >= kCursorFirstLine)
                bits = 0xFF;
            std::uint32_t* lineOut = cellOut + line * pitch;
            storeQuad(lineOut, background ^ (ink & masks[bits][0]));
            storeQuad(lineOut + 4, background ^ (ink & masks[bits][1]));
        }
    }
}

// For every four graphics pixels, their four colour numbers (2 bits each, the first
// pixel lowest) as the four pixel values they become.
using GraphicsQuads = std::array<Quad, 256>;

GraphicsQuads graphicsQuads(const Adapter& adapter, const PixelTarget& target) {
    const auto numbers =
        graphicsColourNumbers(adapter.background(), adapter.palette(), adapter.highIntensity());
    std::array<std::uint32_t, 4> colours;
    for (int i = 0; i < 4; ++i)
        colours[i] = target.colours[numbers[i]];
    GraphicsQuads quads;
    for (int index = 0; index < 256; ++index) {
        for (int i = 0; i < 4; ++i)
            quads[index][i] = colours[(index >> (2 * i)) & 3];
    }
    return quads;
}

// Pixel row `y` of the graphics screen, four pixels at a time.
void renderGraphicsRow(const Adapter& adapter, const GraphicsQuads& quads,
                       const PixelTarget& target, int y) {
    const std::uint8_t* pixels = adapter.pixels().data() + y * kGraphicsWidth;
    std::uint32_t* out = target.pixels + y * target.pitch;
    for (int x = 0; x < kGraphicsWidth; x += 4) {
        // The four pixel bytes b0..b3, read as one little- or big-endian word, gathered
        // into b0 | b1 << 2 | b2 << 4 | b3 << 6 by one multiplication.
        std::uint32_t word;
        std::memcpy(&word, pixels + x, sizeof word);
        std::uint32_t index;
        if constexpr (std::endian::native == std::endian::little) {
            index = ((word & 0x03030303u) * 0x01041040u) >> 24;
        } else {
            index = (pixels[x] & 3) | (pixels[x + 1] & 3) << 2 | (pixels[x + 2] & 3) << 4 |
                    (pixels[x + 3] & 3) << 6;
        }
        storeQuad(out + x, quads[index]);
    }
}

}  // namespace

BlinkPhase blinkPhaseAt(Microseconds virtualTime) {
    const Microseconds frame = virtualTime / kFrameInterval;
    return BlinkPhase{(frame / kTextFlipFrames) % 2 == 0, (frame / kCursorFlipFrames) % 2 == 0};
}

Microseconds nextBlinkFlip(Microseconds virtualTime) {
    const Microseconds frame = virtualTime / kFrameInterval;
    return (frame / kCursorFlipFrames + 1) * kCursorFlipFrames * kFrameInterval;
}

bool blinkShows(const Adapter& adapter) {
    if (adapter.isGraphics())
        return false;
    if (adapter.cursorVisible())
        return true;
    for (int row = 0; row < kTextRows; ++row) {
        for (int column = 0; column < adapter.columns(); ++column) {
            if (adapter.cell(row, column).attribute & 0x80)
                return true;
        }
    }
    return false;
}

int renderedWidth(const Adapter& adapter) {
    return adapter.isGraphics() ? kGraphicsWidth : adapter.columns() * kGlyphSize;
}

const std::array<std::uint32_t, 16>& rgbaColours() {
    static const std::array<std::uint32_t, 16> colours = [] {
        std::array<std::uint32_t, 16> table{};
        for (int i = 0; i < 16; ++i)
            table[i] = packed(kTextColours[i]);
        return table;
    }();
    return colours;
}

void renderScreen(const Adapter& adapter, BlinkPhase phase, const PixelTarget& target) {
    if (adapter.isGraphics()) {
        const GraphicsQuads quads = graphicsQuads(adapter, target);
        for (int y = 0; y < kGraphicsHeight; ++y)
            renderGraphicsRow(adapter, quads, target, y);
    } else {
        for (int row = 0; row < kTextRows; ++row)
            renderTextRow(adapter, phase, target, row);
    }
}

void renderScreen(const Adapter& adapter, BlinkPhase phase, RenderedScreen& out) {
    out.width = renderedWidth(adapter);
    out.height = kRenderedHeight;
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    renderScreen(adapter, phase, PixelTarget{out.pixels.data(), out.width, rgbaColours()});
}

RenderedScreen renderScreen(const Adapter& adapter, BlinkPhase phase) {
    RenderedScreen out;
    renderScreen(adapter, phase, out);
    return out;
}

const ScreenRenderer::Rows& ScreenRenderer::render(const Adapter& adapter, BlinkPhase phase,
                                                   const PixelTarget& target, bool whole) {
    whole = whole || startsAfresh(adapter, target);
    written_.reset();
    if (adapter.isGraphics())
        renderChangedGraphics(adapter, target, whole);
    else
        renderChangedText(adapter, phase, target, whole);
    remember(adapter, phase, target);
    return written_;
}

bool ScreenRenderer::startsAfresh(const Adapter& adapter, const PixelTarget& target) const {
    return !rendered_ || adapter.mode() != mode_ || adapter.columns() != columns_ ||
           target.colours != colours_ ||
           (adapter.isGraphics() &&
            (adapter.background() != background_ || adapter.palette() != palette_ ||
             adapter.highIntensity() != highIntensity_));
}

void ScreenRenderer::renderChangedText(const Adapter& adapter, BlinkPhase phase,
                                       const PixelTarget& target, bool whole) {
    const bool cursorDrawn = adapter.cursorVisible() && phase.cursorShown;
    const int cursorRow = cursorDrawn ? adapter.cursorRow() : -1;
    const bool cursorMoved = cursorRow != cursorRow_ || adapter.cursorColumn() != cursorColumn_;
    const bool blinkFlipped = phase.blinkingTextShown != blinkingTextShown_;
    for (int row = 0; row < kTextRows; ++row) {
        bool changed = whole || (cursorMoved && (row == cursorRow || row == cursorRow_));
        bool blinks = false;
        for (int column = 0; column < adapter.columns() && !changed; ++column) {
            const Cell& cell = adapter.cell(row, column);
            changed = cell != cells_[row * kMaxTextColumns + column];
            blinks = blinks || (cell.attribute & 0x80) != 0;
        }
        if (changed || (blinkFlipped && blinks)) {
            renderTextRow(adapter, phase, target, row);
            for (int column = 0; column < adapter.columns(); ++column)
                cells_[row * kMaxTextColumns + column] = adapter.cell(row, column);
            for (int line = 0; line < kGlyphSize; ++line)
                written_.set(row * kGlyphSize + line);
        }
    }
}

void ScreenRenderer::renderChangedGraphics(const Adapter& adapter, const PixelTarget& target,
                                           bool whole) {
    const GraphicsQuads quads = graphicsQuads(adapter, target);
    const std::uint8_t* now = adapter.pixels().data();
    for (int y = 0; y < kGraphicsHeight; ++y) {
        const std::size_t start = static_cast<std::size_t>(y) * kGraphicsWidth;
        if (whole || std::memcmp(now + start, pixels_.data() + start, kGraphicsWidth) != 0) {
            renderGraphicsRow(adapter, quads, target, y);
            std::memcpy(pixels_.data() + start, now + start, kGraphicsWidth);
            written_.set(y);
        }
    }
}

void ScreenRenderer::remember(const Adapter& adapter, BlinkPhase phase, const PixelTarget& target) {
    rendered_ = true;
    mode_ = adapter.mode();
    columns_ = adapter.columns();
    background_ = adapter.background();
    palette_ = adapter.palette();
    highIntensity_ = adapter.highIntensity();
    colours_ = target.colours;
    if (adapter.isGraphics())
        return;
    const bool cursorDrawn = adapter.cursorVisible() && phase.cursorShown;
    cursorRow_ = cursorDrawn ? adapter.cursorRow() : -1;
    cursorColumn_ = adapter.cursorColumn();
    blinkingTextShown_ = phase.blinkingTextShown;
}

}  // namespace pc
