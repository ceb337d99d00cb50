// Turns the adapter's screen into pixels for a front end: the text screen at 8x8 pixels a
// cell (320x200 or 640x200), the graphics screen at 320x200; as RGBA, or straight into a
// front end's own 32-bit pixels (a streaming texture) in its own format.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "pc/adapter.h"
#include "pc/timing.h"

namespace pc {

// Which half of their blink cycles blinking characters and the cursor are in.
struct BlinkPhase {
    bool blinkingTextShown = true;
    bool cursorShown = true;
    bool operator==(const BlinkPhase&) const = default;
};

// The blink phase at a moment of virtual time. The CGA blinks characters every 16 frames
// of its 60 Hz display and the cursor every 8.
BlinkPhase blinkPhaseAt(Microseconds virtualTime);

// The next moment after `virtualTime` at which the cursor or blinking text changes phase.
Microseconds nextBlinkFlip(Microseconds virtualTime);

// Whether the blink phase changes what the screen shows: a visible cursor or blinking
// characters on the text screen.
bool blinkShows(const Adapter& adapter);

struct RenderedScreen {
    int width = 0;
    int height = 0;
    // Row-major; each pixel's four bytes lie in memory as red, green, blue, alpha (255),
    // the order of SDL's RGBA32 format and of PNG rows.
    std::vector<std::uint32_t> pixels;
};

// Width and height in pixels of the screen the adapter shows.
int renderedWidth(const Adapter& adapter);
inline constexpr int kRenderedHeight = 200;

// Rows of 32-bit pixels that a front end owns, renderedWidth wide and kRenderedHeight
// tall, and its 32-bit words for the 16 colours of kTextColours.
struct PixelTarget {
    std::uint32_t* pixels = nullptr;
    // Pixels from the start of one row to the start of the next.
    int pitch = 0;
    std::array<std::uint32_t, 16> colours{};
};

// The 16 colours as RGBA32 words (RenderedScreen's order).
const std::array<std::uint32_t, 16>& rgbaColours();

void renderScreen(const Adapter& adapter, BlinkPhase phase, const PixelTarget& target);

// Renders into `out` as RGBA, reusing its buffer.
void renderScreen(const Adapter& adapter, BlinkPhase phase, RenderedScreen& out);
RenderedScreen renderScreen(const Adapter& adapter, BlinkPhase phase);

// Renders into pixels that a front end keeps from one frame to the next, rewriting only
// the rows whose content changed since the last render: the character rows with a cell,
// the cursor or a blinking character that changed, the graphics rows with a changed
// pixel. A mode, a width, a palette or colours of their own start all over.
class ScreenRenderer {
  public:
    using Rows = std::bitset<kRenderedHeight>;

    // Renders into `target`, which holds what the last call rendered unless `whole`;
    // returns the pixel rows written.
    const Rows& render(const Adapter& adapter, BlinkPhase phase, const PixelTarget& target,
                       bool whole);

  private:
    // Whether nothing of the last render can be kept for this one.
    bool startsAfresh(const Adapter& adapter, const PixelTarget& target) const;
    void renderChangedText(const Adapter& adapter, BlinkPhase phase, const PixelTarget& target,
                           bool whole);
    void renderChangedGraphics(const Adapter& adapter, const PixelTarget& target, bool whole);
    void remember(const Adapter& adapter, BlinkPhase phase, const PixelTarget& target);

    // What the target shows, as the adapter held it when it was rendered.
    bool rendered_ = false;
    int mode_ = 0;
    int columns_ = 0;
    int background_ = 0;
    int palette_ = 0;
    bool highIntensity_ = false;
    std::array<std::uint32_t, 16> colours_{};
    std::array<Cell, kTextRows * kMaxTextColumns> cells_{};
    std::array<std::uint8_t, kPixelCount> pixels_{};
    // The cell the cursor is drawn in, or row -1 when none is.
    int cursorRow_ = -1;
    int cursorColumn_ = 0;
    bool blinkingTextShown_ = true;
    Rows written_;
};

}  // namespace pc
