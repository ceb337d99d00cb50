// The screen as a front end shows it: RGBA pixels in CGA's colours, blinking and cursor.
#include "pc/render.h"

#include <gtest/gtest.h>

#include <cstring>

#include "pc/palette.h"

namespace pc {
namespace {

Rgb rgbAt(const RenderedScreen& screen, int x, int y) {
    std::uint8_t bytes[4];
    std::memcpy(bytes, &screen.pixels[y * screen.width + x], 4);
    EXPECT_EQ(bytes[3], 0xFF);
    return (Rgb{bytes[0]} << 16) | (Rgb{bytes[1]} << 8) | bytes[2];
}

TEST(RenderTest, GraphicsColoursFollowBackgroundPaletteAndIntensity) {
    struct Case {
        int background, palette;
        bool intense;
        std::array<Rgb, 4> expected;
    };
    const Case cases[] = {
        {0, 0, false, {0x000000, 0x00AA00, 0xAA0000, 0xAA5500}},
        {1, 1, false, {0x0000AA, 0x00AAAA, 0xAA00AA, 0xAAAAAA}},
        {1, 0, true, {0x0000AA, 0x55FF55, 0xFF5555, 0xFFFF55}},
        {9, 1, true, {0x5555FF, 0x55FFFF, 0xFF55FF, 0xFFFFFF}},
    };
    for (const Case& c : cases) {
        Adapter adapter;
        adapter.enterMode(kGraphicsMode, 40);
        adapter.setGraphicsColours(c.background, c.palette, c.intense);
        for (int colour = 0; colour < 4; ++colour)
            adapter.setPixel(colour, 0, colour);
        const RenderedScreen screen = renderScreen(adapter, {});
        ASSERT_EQ(screen.width, 320);
        ASSERT_EQ(screen.height, 200);
        for (int colour = 0; colour < 4; ++colour) {
            EXPECT_EQ(rgbAt(screen, colour, 0), c.expected[colour])
                << "background " << c.background << " palette " << c.palette << " colour "
                << colour;
        }
    }
}

TEST(RenderTest, TextCellsBlinkAndTheCursorIsAnUnderline) {
    Adapter adapter;
    adapter.enterMode(kTextMode, 80);
    adapter.setAttribute(0x9E);  // blinking yellow on blue
    adapter.putCharacter(0, 0, 219);
    adapter.setAttribute(0x07);
    adapter.setCursor(1, 1);
    adapter.setCursorVisible(true);

    const RenderedScreen on = renderScreen(adapter, {true, true});
    EXPECT_EQ(on.width, 640);
    EXPECT_EQ(rgbAt(on, 3, 3), 0xFFFF55u);
    // The cursor covers the bottom two lines of its cell, in the cell's foreground.
    EXPECT_EQ(rgbAt(on, 8, 8 + 7), 0xAAAAAAu);
    EXPECT_EQ(rgbAt(on, 15, 8 + 6), 0xAAAAAAu);
    EXPECT_EQ(rgbAt(on, 8, 8 + 5), 0x000000u);

    const RenderedScreen off = renderScreen(adapter, {false, false});
    EXPECT_EQ(rgbAt(off, 3, 3), 0x0000AAu);
    EXPECT_EQ(rgbAt(off, 8, 8 + 7), 0x000000u);
}

// A front end's own pixels: rows further apart than the screen is wide, and its own words
// for the colours. Every screen pixel is the word of its colour; the pixels between the
// rows are left as they were.
TEST(RenderTest, ATargetGetsItsOwnColourWordsInItsOwnRows) {
    Adapter text40;
    text40.enterMode(kTextMode, 40);
    text40.setAttribute(0x1E);
    text40.putCharacter(24, 39, 'W');
    Adapter text80;
    text80.enterMode(kTextMode, 80);
    text80.setAttribute(0x4F);
    text80.putCharacter(12, 79, 219);
    Adapter graphics;
    graphics.enterMode(kGraphicsMode, 40);
    graphics.setGraphicsColours(1, 1, false);
    graphics.setPixel(319, 199, 3);
    graphics.setPixel(4, 1, 2);
    const Adapter* screens[] = {&text40, &text80, &graphics};

    // Word i + 0x100 for colour i: unlike any RGBA value.
    std::array<std::uint32_t, 16> words{};
    for (std::uint32_t i = 0; i < 16; ++i)
        words[i] = 0x100 + i;
    constexpr std::uint32_t kUntouched = 0xDEADBEEF;
    for (const Adapter* adapter : screens) {
        const RenderedScreen rgba = renderScreen(*adapter, {});
        const int pitch = rgba.width + 24;
        std::vector<std::uint32_t> own(static_cast<std::size_t>(pitch) * rgba.height, kUntouched);
        renderScreen(*adapter, {}, PixelTarget{own.data(), pitch, words});
        int wrong = 0;
        for (int y = 0; y < rgba.height; ++y) {
            for (int x = 0; x < pitch; ++x) {
                const std::uint32_t got = own[y * pitch + x];
                if (x >= rgba.width) {
                    wrong += got != kUntouched;
                    continue;
                }
                const std::uint32_t colour = got - 0x100;
                wrong += colour >= 16 || rgbaColours()[colour] != rgba.pixels[y * rgba.width + x];
            }
        }
        EXPECT_EQ(wrong, 0) << rgba.width << "-pixel-wide screen";
    }
}

TEST(RenderTest, BlinkPhasesFollowVirtualTime) {
    EXPECT_TRUE(blinkPhaseAt(0).blinkingTextShown);
    EXPECT_TRUE(blinkPhaseAt(0).cursorShown);
    // 8 frames of 60 Hz later the cursor is off; after 16 the blinking text too.
    EXPECT_FALSE(blinkPhaseAt(140'000).cursorShown);
    EXPECT_TRUE(blinkPhaseAt(140'000).blinkingTextShown);
    EXPECT_FALSE(blinkPhaseAt(275'000).blinkingTextShown);
}

TEST(BlinkFlipTest, TheNextFlipIsWhereTheAdapterChangesPhase) {
    for (Microseconds t : {0LL, 1LL, 133'327LL, 133'328LL, 500'000LL, 10'000'000LL}) {
        const Microseconds flip = nextBlinkFlip(t);
        ASSERT_GT(flip, t);
        const BlinkPhase before = blinkPhaseAt(flip - 1);
        const BlinkPhase after = blinkPhaseAt(flip);
        EXPECT_NE(before.cursorShown, after.cursorShown) << "at " << t;
        // Nothing flips between t and the flip found.
        const BlinkPhase atT = blinkPhaseAt(t);
        EXPECT_EQ(atT.cursorShown, before.cursorShown) << "at " << t;
        EXPECT_EQ(atT.blinkingTextShown, before.blinkingTextShown) << "at " << t;
    }
}

}  // namespace
}  // namespace pc
