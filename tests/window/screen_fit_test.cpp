// Where the 4:3 picture goes in the window: the largest whole multiple, centred, and a
// shrunken picture in a window smaller than scale 1.
#include <gtest/gtest.h>

#include "frontends/window/screen_fit.h"

namespace {

using window::PictureRect;

TEST(ScreenFitTest, TheLargestWholeMultipleIsCentred) {
    struct Case {
        int width, height;
        PictureRect expected;
    };
    const Case cases[] = {
        {320, 240, {0, 0, 320, 240}},       {640, 480, {0, 0, 640, 480}},
        {1024, 768, {32, 24, 960, 720}},     // 3x, letterboxed all round
        {1920, 1080, {320, 60, 1280, 960}},  // height decides: 5x would be 1200 tall
        {1000, 500, {180, 10, 640, 480}},    // wide window: black bars at the sides
        {700, 1200, {30, 360, 640, 480}},    // tall window: bars above and below
    };
    for (const Case& c : cases) {
        EXPECT_EQ(window::fitPicture(c.width, c.height), c.expected) << c.width << "x" << c.height;
    }
}

TEST(ScreenFitTest, ASmallWindowShrinksThePictureKeepingItsShape) {
    EXPECT_EQ(window::fitPicture(160, 240), (PictureRect{0, 60, 160, 120}));
    EXPECT_EQ(window::fitPicture(320, 120), (PictureRect{80, 0, 160, 120}));
    EXPECT_EQ(window::fitPicture(0, 0), PictureRect{});
}

}  // namespace
