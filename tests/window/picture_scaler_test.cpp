// Scaling the screen into the window's picture row by row: every window pixel shows the
// screen pixel under its centre, each window row belongs to one screen row, and nothing
// outside the picture is touched.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frontends/window/picture_scaler.h"

namespace {

using window::PictureRect;
using window::PictureScaler;

TEST(PictureScalerTest, EveryWindowPixelShowsTheScreenPixelUnderItsCentre) {
    struct Case {
        int sourceWidth;
        int windowWidth, windowHeight;
        PictureRect picture;
    };
    const Case cases[] = {
        {320, 640, 480, {0, 0, 640, 480}},     // 40 columns or graphics at scale 2
        {640, 640, 480, {0, 0, 640, 480}},     // 80 columns at scale 2
        {320, 1024, 768, {32, 24, 960, 720}},  // scale 3, letterboxed
        {640, 320, 240, {0, 0, 320, 240}},     // 80 columns at scale 1: every other column
        {320, 200, 150, {20, 15, 160, 120}},   // shrunk below scale 1: rows dropped
    };
    constexpr std::uint32_t kUntouched = 0xDEADBEEF;
    for (const Case& c : cases) {
        const PictureScaler scaler(c.sourceWidth, 200, c.picture);
        std::vector<std::uint32_t> screen(static_cast<std::size_t>(c.sourceWidth) * 200);
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < c.sourceWidth; ++x)
                screen[y * c.sourceWidth + x] = static_cast<std::uint32_t>(y << 16 | x);
        }
        const int pitch = c.windowWidth + 8;
        std::vector<std::uint32_t> window(static_cast<std::size_t>(pitch) * c.windowHeight,
                                          kUntouched);
        int rowsCovered = 0;
        int lastEnd = c.picture.y;
        for (int row = 0; row < 200; ++row) {
            const window::RowSpan rows = scaler.windowRows(row);
            EXPECT_EQ(rows.first, lastEnd) << "row " << row << " of case " << c.windowWidth;
            lastEnd = rows.end;
            rowsCovered += rows.end - rows.first;
            scaler.scaleRow(row, &screen[row * c.sourceWidth], window.data(), pitch);
        }
        EXPECT_EQ(rowsCovered, c.picture.height);
        int wrong = 0;
        for (int y = 0; y < c.windowHeight; ++y) {
            for (int x = 0; x < pitch; ++x) {
                const std::uint32_t got = window[y * pitch + x];
                const bool inside = x >= c.picture.x && x < c.picture.x + c.picture.width &&
                                    y >= c.picture.y && y < c.picture.y + c.picture.height;
                if (!inside) {
                    wrong += got != kUntouched;
                    continue;
                }
                const auto sourceX = static_cast<int>(
                    std::floor((x - c.picture.x + 0.5) * c.sourceWidth / c.picture.width));
                const auto sourceY =
                    static_cast<int>(std::floor((y - c.picture.y + 0.5) * 200 / c.picture.height));
                wrong += got != static_cast<std::uint32_t>(sourceY << 16 | sourceX);
            }
        }
        EXPECT_EQ(wrong, 0) << c.sourceWidth << " wide into " << c.picture.width << "x"
                            << c.picture.height;
    }
}

}  // namespace
