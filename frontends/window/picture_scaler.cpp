// The column and row tables of the scaling, made once for each picture size.
#include "frontends/window/picture_scaler.h"

#include <algorithm>
#include <cstring>

namespace window {
namespace {

// The source pixel under the centre of output pixel `index` of `outputSize`.
int sourceUnderCentre(int index, int outputSize, int sourceSize) {
    return static_cast<int>((2 * static_cast<std::int64_t>(index) + 1) * sourceSize /
                            (2 * static_cast<std::int64_t>(outputSize)));
}

}  // namespace

PictureScaler::PictureScaler(int sourceWidth, int sourceHeight, PictureRect picture)
    : sourceWidth_(sourceWidth),
      sourceHeight_(sourceHeight),
      picture_(picture),
      columns_(static_cast<std::size_t>(std::max(picture.width, 0))),
      rowStarts_(static_cast<std::size_t>(sourceHeight) + 1, picture.y + picture.height) {
    for (int x = 0; x < picture.width; ++x)
        columns_[x] = sourceUnderCentre(x, picture.width, sourceWidth);
    // Filled from the bottom up, so that a screen row no window row shows gets an empty
    // span at the start of the next shown row.
    for (int y = picture.height - 1; y >= 0; --y)
        rowStarts_[sourceUnderCentre(y, picture.height, sourceHeight)] = picture.y + y;
    for (int row = sourceHeight - 1; row >= 0; --row)
        rowStarts_[row] = std::min(rowStarts_[row], rowStarts_[row + 1]);
}

void PictureScaler::scaleRow(int row, const std::uint32_t* source, std::uint32_t* window,
                             int windowPitch) const {
    const RowSpan rows = windowRows(row);
    if (rows.first == rows.end)
        return;
    std::uint32_t* first =
        window + static_cast<std::ptrdiff_t>(rows.first) * windowPitch + picture_.x;
    for (int x = 0; x < picture_.width; ++x)
        first[x] = source[columns_[x]];
    for (int y = rows.first + 1; y < rows.end; ++y) {
        std::memcpy(window + static_cast<std::ptrdiff_t>(y) * windowPitch + picture_.x, first,
                    sizeof(std::uint32_t) * static_cast<std::size_t>(picture_.width));
    }
}

}  // namespace window
