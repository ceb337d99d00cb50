// Nearest-pixel resizing of a rendered screen for screenshots.
#include "frontends/headless/screenshot_shape.h"

namespace headless {
namespace {

// The window's picture at scale 1, whatever the text width (80 columns share it).
constexpr int kFourByThreeWidth = 320;
constexpr int kFourByThreeHeight = 240;

}  // namespace

pc::RenderedScreen shapeScreenshot(const pc::RenderedScreen& screen, const ScreenshotShape& shape) {
    pc::RenderedScreen shaped;
    shaped.width = (shape.fourByThree ? kFourByThreeWidth : screen.width) * shape.scale;
    shaped.height = (shape.fourByThree ? kFourByThreeHeight : screen.height) * shape.scale;
    shaped.pixels.resize(static_cast<std::size_t>(shaped.width) * shaped.height);
    for (int y = 0; y < shaped.height; ++y) {
        const int from = y * screen.height / shaped.height;
        for (int x = 0; x < shaped.width; ++x) {
            shaped.pixels[static_cast<std::size_t>(y * shaped.width + x)] =
                screen.pixels[static_cast<std::size_t>(from * screen.width +
                                                       x * screen.width / shaped.width)];
        }
    }
    return shaped;
}

}  // namespace headless
