// Fitting the 4:3 picture into the window: whole multiples first, a shrunken picture
// only when the window is smaller than scale 1.
#include "frontends/window/screen_fit.h"

#include <algorithm>

namespace window {

int largestWholeScale(int width, int height) {
    return std::max(1, std::min(width / kPictureWidth, height / kPictureHeight));
}

PictureRect fitPicture(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0)
        return {};
    PictureRect rect;
    if (outputWidth >= kPictureWidth && outputHeight >= kPictureHeight) {
        const int scale = largestWholeScale(outputWidth, outputHeight);
        rect.width = kPictureWidth * scale;
        rect.height = kPictureHeight * scale;
    } else if (outputWidth * kPictureHeight <= outputHeight * kPictureWidth) {
        rect.width = outputWidth;
        rect.height = outputWidth * kPictureHeight / kPictureWidth;
    } else {
        rect.height = outputHeight;
        rect.width = outputHeight * kPictureWidth / kPictureHeight;
    }
    rect.x = (outputWidth - rect.width) / 2;
    rect.y = (outputHeight - rect.height) / 2;
    return rect;
}

}  // namespace window
