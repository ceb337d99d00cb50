// Rendering only what changed: after every change the kept pixels are the same as a
// whole render, and only the rows the change touched were written.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pc/render.h"

namespace pc {
namespace {

// The pixel rows a set of rows names, in order, for messages that read well.
std::vector<int> rowsOf(const ScreenRenderer::Rows& rows) {
    std::vector<int> listed;
    for (int row = 0; row < kRenderedHeight; ++row) {
        if (rows[static_cast<std::size_t>(row)])
            listed.push_back(row);
    }
    return listed;
}

// The end is exclusive, so span(7, 8) is row 7 alone and span(0, 200) is the whole screen.
std::vector<int> span(int first, int end) {
    std::vector<int> rows;
    for (int row = first; row < end; ++row)
        rows.push_back(row);
    return rows;
}

// A character row of the text screen: its eight pixel rows.
std::vector<int> textRow(int row) {
    // Character rows count from 0, so textRow(3) is pixel rows 24 to 31.
    return span(row * 8, row * 8 + 8);
}

// The lists are appended, not sorted, while rowsOf lists rows from the top down, so the upper rows
// must be passed first.
std::vector<int> joined(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The three members live through one test, so each render builds on the one before it. Every test
// gets a fresh fixture, and with it a renderer that has drawn nothing yet.
class ScreenRendererTest : public ::testing::Test {
  protected:
    // Renders into the kept pixels and checks them against a whole render of the screen.
    std::vector<int> render(BlinkPhase phase = {}, bool whole = false) {
        // The width is asked for anew each time, as a test may switch between 320 and 640 pixels.
        // At an unchanged width the resize leaves the kept pixels alone, which the comparison
        // below depends on.
        const int width = renderedWidth(adapter);
        kept.resize(static_cast<std::size_t>(width) * kRenderedHeight);
        const ScreenRenderer::Rows& written =
            renderer.render(adapter, phase, PixelTarget{kept.data(), width, rgbaColours()}, whole);
        // This catches a changed row that was not rewritten, since its old pixels are still in
        // kept. The returned rows let the tests catch the opposite, rows rewritten without need.
        const RenderedScreen expected = renderScreen(adapter, phase);
        EXPECT_EQ(kept, expected.pixels) << "the kept pixels differ from a whole render";
        return rowsOf(written);
    }

    Adapter adapter;
    ScreenRenderer renderer;
    // Must not be cleared between renders: the renderer writes only the changed rows and relies on
    // the others still being there.
    std::vector<std::uint32_t> kept;
};

TEST_F(ScreenRendererTest, TextRowsAreRewrittenOnlyWhereACellTheCursorOrABlinkChanged) {
    adapter.enterMode(kTextMode, 40);
    adapter.setAttribute(0x1E);
    adapter.clear();
    adapter.putCharacter(20, 3, 'B');
    adapter.setAttribute(0x9E);  // blinking
    adapter.putCharacter(22, 5, 'b');
    // Back to a steady attribute, so that the 'x' a later step writes does not blink and row 22
    // alone answers to the text's blink.
    adapter.setAttribute(0x1E);
    EXPECT_EQ(render(), span(0, 200)) << "the first render writes everything";

    // A step starts from the screen and phase the step before it left, so the order of the table
    // matters.
    struct Step {
        const char* what;
        std::function<void(Adapter&)> change;
        BlinkPhase phase;
        std::vector<int> rows;
    };
    // In a phase the first value is the blinking text and the second the cursor; {} shows both.
    // The cursor is hidden when it moves from row 5 to row 7, so that step writes nothing, and row
    // 7 is written only when both blinks return, along with the blinking characters in rows 1 and
    // 22.
    const Step steps[] = {
        {"nothing", [](Adapter&) {}, {}, {}},
        {"a character", [](Adapter& a) { a.putCharacter(12, 39, 'x'); }, {}, textRow(12)},
        {"the same character again", [](Adapter& a) { a.putCharacter(12, 39, 'x'); }, {}, {}},
        {"the cursor shown",
         [](Adapter& a) {
             a.setCursor(3, 4);
             a.setCursorVisible(true);
         },
         {},
         textRow(3)},
        {"the cursor moved to another row",
         [](Adapter& a) { a.setCursor(5, 4); },
         {},
         joined(textRow(3), textRow(5))},
        {"the cursor moved along its row", [](Adapter& a) { a.setCursor(5, 9); }, {}, textRow(5)},
        {"the cursor's blink", [](Adapter&) {}, {true, false}, textRow(5)},
        {"a cursor that blinked off moves",
         [](Adapter& a) { a.setCursor(7, 0); },
         {true, false},
         {}},
        {"the text's blink", [](Adapter&) {}, {false, false}, textRow(22)},
        {"a blinking character written while the blink hides it",
         [](Adapter& a) {
             // The phase hides this character, yet its row is expected, because the cell itself
             // has changed.
             a.setAttribute(0x9E);
             a.putCharacter(1, 1, 'q');
         },
         {false, false},
         textRow(1)},
        {"both blinks back",
         [](Adapter&) {},
         {true, true},
         joined(joined(textRow(1), textRow(7)), textRow(22))},
    };
    for (const Step& step : steps) {
        step.change(adapter);
        EXPECT_EQ(render(step.phase), step.rows) << step.what;
    }
}

TEST_F(ScreenRendererTest, GraphicsRowsAreRewrittenWherePixelsChanged) {
    adapter.enterMode(kGraphicsMode, 40);
    adapter.setGraphicsColours(1, 1, false);
    // Uses up the first render, which writes everything, so that the next one reports only the two
    // changes below.
    render();
    adapter.setPixel(5, 7, 3);
    adapter.fillSpan(0, 319, 150, 2);
    EXPECT_EQ(render(), joined(span(7, 8), span(150, 151)));
    adapter.setPixel(5, 7, 3);
    EXPECT_EQ(render(), std::vector<int>{}) << "a pixel set to what it was";
}

TEST_F(ScreenRendererTest, AModeAWidthAPaletteOrWholeRedrawsEverything) {
    // The changes add up in this order: palette and intensity are changed while the graphics
    // screen is on, and the last two entries differ only in their column count.
    const std::vector<std::pair<const char*, std::function<void(Adapter&)>>> changes = {
        {"graphics mode", [](Adapter& a) { a.enterMode(kGraphicsMode, 40); }},
        {"palette", [](Adapter& a) { a.setGraphicsColours(2, 0, false); }},
        {"intensity", [](Adapter& a) { a.setGraphicsColours(2, 0, true); }},
        {"text mode", [](Adapter& a) { a.enterMode(kTextMode, 40); }},
        {"80 columns", [](Adapter& a) { a.enterMode(kTextMode, 80); }},
    };
    adapter.enterMode(kTextMode, 40);
    render();
    for (const auto& [what, change] : changes) {
        change(adapter);
        EXPECT_EQ(render(), span(0, 200)) << what;
    }
    // Nothing has changed since the last render, so only the whole flag can account for all 200
    // rows.
    EXPECT_EQ(render({}, true), span(0, 200)) << "asked for";
}

TEST_F(ScreenRendererTest, OtherColourWordsRedrawEverything) {
    adapter.enterMode(kTextMode, 40);
    render();
    std::array<std::uint32_t, 16> words = rgbaColours();
    // One bit of one colour's word is enough, while the adapter stays as it was. The renderer is
    // called directly because the fixture's render passes the usual RGBA words and compares
    // against them.
    words[0] ^= 1;
    const ScreenRenderer::Rows& written =
        renderer.render(adapter, {}, PixelTarget{kept.data(), 320, words}, false);
    EXPECT_EQ(written.count(), 200u);
}

}  // namespace
}  // namespace pc
