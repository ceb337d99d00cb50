// Where the emulated screen goes in the window: the largest whole multiple of the
// original monitor's 4:3 picture that fits, centred, with black borders around it.
#pragma once

namespace window {

// The picture's shape at scale 1: the 320x200 screen shown on a 4:3 monitor, so each
// screen row is 1.2 pixels tall (an 80-column screen packs two columns into a pixel).
inline constexpr int kPictureWidth = 320;
inline constexpr int kPictureHeight = 240;

struct PictureRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PictureRect&) const = default;
};

// The picture inside an output of the given size. When not even scale 1 fits, the
// picture shrinks to fit, keeping its shape.
PictureRect fitPicture(int outputWidth, int outputHeight);

// The largest whole scale whose picture fits in the given size (at least 1).
int largestWholeScale(int width, int height);

}  // namespace window
