// The graphics statements of the 320x200 screen, drawn as GW-BASIC draws them: LINE,
// LINE ,B, LINE ,BF and PAINT. Colours are 0..3; coordinates may lie off the screen.
// Each returns the number of screen pixels it set, for the time the statement takes.
#pragma once

#include "pc/adapter.h"

namespace pc {

// Bresenham's line, both endpoints included, the same pixels whichever endpoint is first.
int drawLinePixels(Adapter& adapter, int x1, int y1, int x2, int y2, int colour);
// The outline of the rectangle with corners (x1, y1) and (x2, y2), in any order.
int drawBoxPixels(Adapter& adapter, int x1, int y1, int x2, int y2, int colour);
// The filled rectangle with corners (x1, y1) and (x2, y2), in any order.
int fillBoxPixels(Adapter& adapter, int x1, int y1, int x2, int y2, int colour);
// Fills the area around (x, y) that is bounded by pixels of the border colour.
int floodFillPixels(Adapter& adapter, int x, int y, int colour, int border);

}  // namespace pc
