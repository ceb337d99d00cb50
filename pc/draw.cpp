// Lines, boxes and the flood fill on the adapter's pixels.
// GW-BASIC first pulls every coordinate to at most one pixel beyond the screen edge, then
// draws and drops what falls outside; a line whose endpoint lies far off the screen so
// changes its slope, and these functions do the same.
#include "pc/draw.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace pc {
namespace {

int cutOffX(int x) {
    return std::clamp(x, -1, kGraphicsWidth);
}
int cutOffY(int y) {
    return std::clamp(y, -1, kGraphicsHeight);
}

// Sets a pixel if it lies on the screen; returns 1 if it did.
int plot(Adapter& adapter, int x, int y, int colour) {
    if (!Adapter::onScreen(x, y))
        return 0;
    adapter.setPixel(x, y, colour);
    return 1;
}

int fillClipped(Adapter& adapter, int x0, int y0, int x1, int y1, int colour) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, kGraphicsWidth - 1);
    y1 = std::min(y1, kGraphicsHeight - 1);
    if (x0 > x1 || y0 > y1)
        return 0;
    for (int y = y0; y <= y1; ++y)
        adapter.fillSpan(x0, x1, y, colour);
    return (x1 - x0 + 1) * (y1 - y0 + 1);
}

}  // namespace

int drawLinePixels(Adapter& adapter, int x1, int y1, int x2, int y2, int colour) {
    x1 = cutOffX(x1);
    x2 = cutOffX(x2);
    y1 = cutOffY(y1);
    y2 = cutOffY(y2);
    // Always drawn from the upper endpoint, so the pixels do not depend on the order.
    if (y2 < y1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int stepX = x2 >= x1 ? 1 : -1;
    const int dx = std::abs(x2 - x1);
    const int dy = y2 - y1;
    const bool steep = dy > dx;
    const int major = steep ? dy : dx;
    const int minor = steep ? dx : dy;
    int error = major / 2;
    int x = x1;
    int y = y1;
    int count = 0;
    for (int i = 0; i <= major; ++i) {
        count += plot(adapter, x, y, colour);
        if (steep) {
            ++y;
        } else {
            x += stepX;
        }
        error -= minor;
        if (error < 0) {
            error += major;
            if (steep) {
                x += stepX;
            } else {
                ++y;
            }
        }
    }
    adapter.markChanged();
    return count;
}

int drawBoxPixels(Adapter& adapter, int x1, int y1, int x2, int y2, int colour) {
    const int left = std::min(cutOffX(x1), cutOffX(x2));
    const int right = std::max(cutOffX(x1), cutOffX(x2));
    const int top = std::min(cutOffY(y1), cutOffY(y2));
    const int bottom = std::max(cutOffY(y1), cutOffY(y2));
    int count = fillClipped(adapter, left, top, right, top, colour);
    if (bottom != top)
        count += fillClipped(adapter, left, bottom, right, bottom, colour);
    if (bottom - top > 1) {
        count += fillClipped(adapter, left, top + 1, left, bottom - 1, colour);
        if (right != left)
            count += fillClipped(adapter, right, top + 1, right, bottom - 1, colour);
    }
    adapter.markChanged();
    return count;
}

int fillBoxPixels(Adapter& adapter, int x1, int y1, int x2, int y2, int colour) {
    const int count = fillClipped(adapter, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
                                  std::max(y1, y2), colour);
    adapter.markChanged();
    return count;
}

namespace {

// A run of pixels on one row, bounded by the border colour or the screen edge, that is
// still to be filled.
struct Span {
    int left;
    int right;
    int y;
};

class FloodFill {
  public:
    FloodFill(Adapter& adapter, int colour, int border)
        : adapter_(adapter), colour_(colour), border_(border) {
        fillRow_.fill(static_cast<std::uint8_t>(colour));
    }

    int run(int x, int y) {
        fillRunAt(x, y);
        while (!pending_.empty()) {
            const Span span = pending_.back();
            pending_.pop_back();
            // A span may have been filled since it was found, by the run it belongs to.
            if (allFillColour(span))
                continue;
            fillRunAt(span.left, span.y);
        }
        return count_;
    }

  private:
    // The rows are scanned with the C library's memchr, memrchr and memcmp, which look
    // at many pixels a step: a full-screen fill stays within a few dozen buffer copies.
    const std::uint8_t* row(int y) const { return adapter_.pixels().data() + y * kGraphicsWidth; }

    // The first border pixel at or right of x, or the screen width.
    int borderFrom(int x, int y) const {
        const void* found = std::memchr(row(y) + x, border_, kGraphicsWidth - x);
        return found ? static_cast<int>(static_cast<const std::uint8_t*>(found) - row(y))
                     : kGraphicsWidth;
    }

    // The last border pixel at or left of x, or -1.
    int borderUpTo(int x, int y) const {
        const void* found = memrchr(row(y), border_, x + 1);
        return found ? static_cast<int>(static_cast<const std::uint8_t*>(found) - row(y)) : -1;
    }

    bool allFillColour(const Span& span) const {
        return std::memcmp(row(span.y) + span.left, fillRow_.data(), span.right - span.left + 1) ==
               0;
    }

    // Fills the whole run between border pixels through (x, y), then looks for runs to
    // fill on the rows above and below it.
    void fillRunAt(int x, int y) {
        const int left = borderUpTo(x, y) + 1;
        const int right = borderFrom(x, y) - 1;
        adapter_.fillSpan(left, right, y, colour_);
        count_ += right - left + 1;
        if (y > 0)
            findRuns(left, right, y - 1);
        if (y < kGraphicsHeight - 1)
            findRuns(left, right, y + 1);
    }

    // Queues every run of non-border pixels of row y that starts or lies in left..right.
    // As in GW-BASIC, a run already wholly in the fill colour is not entered: the fill
    // ends there, which also keeps it from going round in circles.
    void findRuns(int left, int right, int y) {
        const std::uint8_t* pixels = row(y);
        int x = left;
        while (x <= right) {
            if (pixels[x] == border_) {
                ++x;
                continue;
            }
            const int end = std::min(borderFrom(x, y), right + 1);
            const Span span{x, end - 1, y};
            if (!allFillColour(span))
                pending_.push_back(span);
            x = end;
        }
    }

    Adapter& adapter_;
    const int colour_;
    const int border_;
    std::array<std::uint8_t, kGraphicsWidth> fillRow_;
    std::vector<Span> pending_;
    int count_ = 0;
};

}  // namespace

int floodFillPixels(Adapter& adapter, int x, int y, int colour, int border) {
    if (!Adapter::onScreen(x, y) || adapter.pixelAt(x, y) == border)
        return 0;
    const int count = FloodFill(adapter, colour, border).run(x, y);
    adapter.markChanged();
    return count;
}

}  // namespace pc
