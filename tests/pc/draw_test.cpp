// Lines, boxes and flood fills on the graphics screen, checked as small pictures.
#include "pc/draw.h"

#include <gtest/gtest.h>

#include <random>

#include "pixel_art.h"

namespace pc {
namespace {

using testing::countPixels;
using testing::graphicsAdapter;
using testing::pixelArt;
using Picture = std::vector<std::string>;

struct LineCase {
    const char* name;
    int x1, y1, x2, y2;
    Picture expected;  // the 8x6 region from (0, 0)
};

class LineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineTest, DrawsBresenhamPixelsWithBothEndpoints) {
    const LineCase& c = GetParam();
    Adapter adapter = graphicsAdapter();
    drawLinePixels(adapter, c.x1, c.y1, c.x2, c.y2, 3);
    EXPECT_EQ(pixelArt(adapter, 0, 0, 8, 6), c.expected);
    // Drawn the other way round, the line has the same pixels.
    Adapter reversed = graphicsAdapter();
    drawLinePixels(reversed, c.x2, c.y2, c.x1, c.y1, 3);
    EXPECT_EQ(pixelArt(reversed, 0, 0, 8, 6), c.expected);
}

// One line in each octant, plus the axes and a single point.
INSTANTIATE_TEST_SUITE_P(
    Octants, LineTest,
    ::testing::Values(
        LineCase{"ShallowDownRight",
                 0,
                 0,
                 7,
                 3,
                 {"33......", "..33....", "....33..", "......33", "........", "........"}},
        LineCase{"ShallowUpRight",
                 0,
                 3,
                 7,
                 0,
                 {"......33", "....33..", "..33....", "33......", "........", "........"}},
        LineCase{"SteepDownRight",
                 0,
                 0,
                 2,
                 5,
                 {"3.......", "3.......", ".3......", ".3......", "..3.....", "..3....."}},
        LineCase{"SteepDownLeft",
                 2,
                 0,
                 0,
                 5,
                 {"..3.....", "..3.....", ".3......", ".3......", "3.......", "3......."}},
        LineCase{"Diagonal",
                 0,
                 0,
                 5,
                 5,
                 {"3.......", ".3......", "..3.....", "...3....", "....3...", ".....3.."}},
        LineCase{"Horizontal",
                 1,
                 2,
                 6,
                 2,
                 {"........", "........", ".333333.", "........", "........", "........"}},
        LineCase{"Vertical",
                 4,
                 1,
                 4,
                 4,
                 {"........", "....3...", "....3...", "....3...", "....3...", "........"}},
        LineCase{"Point",
                 3,
                 3,
                 3,
                 3,
                 {"........", "........", "........", "...3....", "........", "........"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineTest, AnyLineHasTheSamePixelsInEitherDirection) {
    std::mt19937 random(437);
    std::uniform_int_distribution<int> x(-40, 360);
    std::uniform_int_distribution<int> y(-40, 240);
    for (int i = 0; i < 300; ++i) {
        const int x1 = x(random), y1 = y(random), x2 = x(random), y2 = y(random);
        Adapter forward = graphicsAdapter();
        Adapter backward = graphicsAdapter();
        drawLinePixels(forward, x1, y1, x2, y2, 1);
        drawLinePixels(backward, x2, y2, x1, y1, 1);
        ASSERT_EQ(forward.pixels(), backward.pixels())
            << "(" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ")";
    }
}

TEST(LineTest, ClipsAtTheScreenEdgeAndCountsOnlyPixelsOnIt) {
    Adapter adapter = graphicsAdapter();
    EXPECT_EQ(drawLinePixels(adapter, -5, 10, 400, 10, 2), 320);
    EXPECT_EQ(countPixels(adapter, 2), 320);
    // A line wholly off the screen sets nothing and writes nowhere else.
    Adapter off = graphicsAdapter();
    EXPECT_EQ(drawLinePixels(off, -100, -100, -10, -50, 2), 0);
    EXPECT_EQ(drawLinePixels(off, 330, 0, 5000, 199, 2), 0);
    EXPECT_EQ(countPixels(off, 2), 0);
}

TEST(LineTest, FarEndpointIsFirstPulledToJustBeyondTheEdge) {
    // As GW-BASIC: (-1000, 0) is taken as (-1, 0), so the line from it to (9, 5) runs
    // at the slope of (-1, 0)-(9, 5), not at its true slope.
    Adapter adapter = graphicsAdapter();
    drawLinePixels(adapter, -1000, 0, 9, 5, 1);
    Adapter expected = graphicsAdapter();
    drawLinePixels(expected, -1, 0, 9, 5, 1);
    EXPECT_EQ(adapter.pixels(), expected.pixels());
    EXPECT_EQ(adapter.pixelAt(9, 5), 1);
}

TEST(BoxTest, OutlineAndFillWithCornersInAnyOrder) {
    const Picture outline = {"..........", ".222222...", ".2....2...",
                             ".2....2...", ".222222...", ".........."};
    const Picture filled = {"..........", ".111111...", ".111111...",
                            ".111111...", ".111111...", ".........."};
    for (const auto& [x1, y1, x2, y2] :
         std::vector<std::array<int, 4>>{{1, 1, 6, 4}, {6, 4, 1, 1}, {6, 1, 1, 4}, {1, 4, 6, 1}}) {
        Adapter box = graphicsAdapter();
        drawBoxPixels(box, x1, y1, x2, y2, 2);
        EXPECT_EQ(pixelArt(box, 0, 0, 10, 6), outline);
        Adapter fill = graphicsAdapter();
        EXPECT_EQ(fillBoxPixels(fill, x1, y1, x2, y2, 1), 24);
        EXPECT_EQ(pixelArt(fill, 0, 0, 10, 6), filled);
    }
}

TEST(BoxTest, ClippedAtTheScreenEdge) {
    Adapter adapter = graphicsAdapter();
    EXPECT_EQ(fillBoxPixels(adapter, -50, -50, 2, 1, 3), 6);
    EXPECT_EQ(pixelArt(adapter, 0, 0, 4, 3), (Picture{"333.", "333.", "...."}));
    // The whole screen and beyond: every pixel, nothing past the buffer.
    EXPECT_EQ(fillBoxPixels(adapter, -1000, -1000, 1000, 1000, 1), kPixelCount);
    // An outline whose left and top edges lie off the screen shows only the other two.
    Adapter outline = graphicsAdapter();
    drawBoxPixels(outline, -10, -10, 3, 2, 2);
    EXPECT_EQ(pixelArt(outline, 0, 0, 5, 4), (Picture{"...2.", "...2.", "2222.", "....."}));
}

// Draws a picture's non-'.' pixels onto the screen at (0, 0).
void paint(Adapter& adapter, const Picture& picture) {
    for (int y = 0; y < static_cast<int>(picture.size()); ++y) {
        for (int x = 0; x < static_cast<int>(picture[y].size()); ++x) {
            if (picture[y][x] != '.')
                adapter.setPixel(x, y, picture[y][x] - '0');
        }
    }
}

const Picture kRing = {"..3333333...", ".3.......3..", "3....3....3.", "3...3.3...3.",
                       "3....3....3.", ".3.......3..", "..3333333...", "............"};

TEST(FloodFillTest, FillsAClosedShapeUpToItsBorder) {
    Adapter adapter = graphicsAdapter();
    paint(adapter, kRing);
    EXPECT_EQ(floodFillPixels(adapter, 2, 2, 1, 3), 36);
    // The fill goes up, down, left and right, never diagonally: the pixel inside the
    // small diamond stays as it was.
    EXPECT_EQ(pixelArt(adapter, 0, 0, 12, 8),
              (Picture{"..3333333...", ".311111113..", "31111311113.", "31113.31113.",
                       "31111311113.", ".311111113..", "..3333333...", "............"}));
}

TEST(FloodFillTest, LeaksThroughAGapInTheBorder) {
    Adapter adapter = graphicsAdapter();
    Picture open = kRing;
    open[6][5] = '.';
    paint(adapter, open);
    const int borderPixels = countPixels(adapter, 3);
    floodFillPixels(adapter, 2, 2, 1, 3);
    // Everything but the border, the diamond's inside and the three-pixel pocket that the
    // ring's top-left corner closes off against the screen edge.
    EXPECT_EQ(countPixels(adapter, 1), kPixelCount - borderPixels - 1 - 3);
    EXPECT_EQ(adapter.pixelAt(0, 0), 0);
    EXPECT_EQ(adapter.pixelAt(5, 3), 0);
    EXPECT_EQ(adapter.pixelAt(319, 199), 1);
}

TEST(FloodFillTest, BorderColourOtherThanTheFillColourPaintsOverOtherColours) {
    Adapter adapter = graphicsAdapter();
    paint(adapter, {"3333333", "3.1...3", "3.1...3", "3111113", "3..1..3", "3333333"});
    floodFillPixels(adapter, 1, 1, 2, 3);
    EXPECT_EQ(pixelArt(adapter, 0, 0, 8, 7),
              (Picture{"3333333.", "3222223.", "3222223.", "3222223.", "3222223.", "3333333.",
                       "........"}));
}

TEST(FloodFillTest, StartingOnTheBorderOrOffTheScreenDoesNothing) {
    Adapter adapter = graphicsAdapter();
    paint(adapter, kRing);
    const auto before = adapter.pixels();
    EXPECT_EQ(floodFillPixels(adapter, 2, 0, 1, 3), 0);
    EXPECT_EQ(floodFillPixels(adapter, -1, 5, 1, 3), 0);
    EXPECT_EQ(floodFillPixels(adapter, 5, 200, 1, 3), 0);
    EXPECT_EQ(adapter.pixels(), before);
}

TEST(FloodFillTest, FillsTheWholeScreenAndALongWindingPath) {
    Adapter empty = graphicsAdapter();
    EXPECT_EQ(floodFillPixels(empty, 160, 100, 2, 3), kPixelCount);
    EXPECT_EQ(countPixels(empty, 2), kPixelCount);

    // A comb of walls every second column, open at alternate ends: one path that winds
    // through the whole screen, far deeper than a recursive fill could go.
    Adapter comb = graphicsAdapter();
    for (int x = 1; x < kGraphicsWidth; x += 2) {
        const bool openAtTop = (x / 2) % 2 == 1;
        drawLinePixels(comb, x, openAtTop ? 1 : 0, x, openAtTop ? 199 : 198, 3);
    }
    const int walls = countPixels(comb, 3);
    floodFillPixels(comb, 0, 0, 1, 3);
    EXPECT_EQ(countPixels(comb, 1), kPixelCount - walls);
}

}  // namespace
}  // namespace pc
