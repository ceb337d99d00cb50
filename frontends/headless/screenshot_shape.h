// The shape of a headless screenshot: the screen's own pixels, or as the window shows it,
// scaled by a whole number and, with the monitor's 4:3 shape, rows 1.2 pixels tall.
#pragma once

#include "pc/render.h"

namespace headless {

struct ScreenshotShape {
    int scale = 1;             // 1 to 8
    bool fourByThree = false;  // 320 x 240 times the scale, as the window's picture
};

// The screen resized to the shape, each output pixel taking the screen pixel under its
// top-left corner (no smoothing, as the window's nearest-pixel scaling).
pc::RenderedScreen shapeScreenshot(const pc::RenderedScreen& screen, const ScreenshotShape& shape);

}  // namespace headless
