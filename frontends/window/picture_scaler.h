// Nearest-pixel scaling of the rendered screen into the window's picture, one screen row
// at a time, so that a frame rewrites only the rows that changed. Each window pixel shows
// the screen pixel under its centre, as a graphics card's nearest sampling does.
#pragma once

#include <cstdint>
#include <vector>

#include "frontends/window/screen_fit.h"

namespace window {

// A run of window rows, first included, end not.
struct RowSpan {
    int first = 0;
    int end = 0;
    bool operator==(const RowSpan&) const = default;
};

class PictureScaler {
  public:
    // Screen rows `sourceWidth` pixels wide and `sourceHeight` tall into `picture`.
    PictureScaler(int sourceWidth, int sourceHeight, PictureRect picture);

    int sourceWidth() const { return sourceWidth_; }
    int sourceHeight() const { return sourceHeight_; }
    const PictureRect& picture() const { return picture_; }

    // The window rows that show screen row `row` (none when the picture is too small to
    // show every row).
    RowSpan windowRows(int row) const { return {rowStarts_[row], rowStarts_[row + 1]}; }

    // Writes screen row `row` (`source`: its pixels) into the window's pixels, whose row 0
    // starts at `window` and whose rows lie `windowPitch` pixels apart.
    void scaleRow(int row, const std::uint32_t* source, std::uint32_t* window,
                  int windowPitch) const;

  private:
    int sourceWidth_;
    int sourceHeight_;
    PictureRect picture_;
    // For each window column of the picture, the screen column it shows.
    std::vector<int> columns_;
    // For each screen row, the first window row showing it; one more entry for the end.
    std::vector<int> rowStarts_;
};

}  // namespace window
