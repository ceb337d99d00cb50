// The Console's display operations as a module meets them: what the screen shows, what
// the dump holds and which arguments are refused.
#include <gtest/gtest.h>

#include <functional>

#include "pc/console.h"
#include "pc/screen_dump.h"
#include "pc/screen_text.h"
#include "pixel_art.h"

namespace pc {
namespace {

// A front end that ignores passing time and has no keys: a test that came to wait for input would
// end with InputEnded instead of hanging.
class SilentFrontEnd : public FrontEnd {
  public:
    void timePassed(Console&) override {}
    void keyboardEmpty(Console&, bool) override { throw InputEnded("no keys in this test"); }
};

// Each test gets a fresh console on the text screen, 40 columns wide. The front end is declared
// before the console because the console is built from it, and members are constructed in order of
// declaration.
class ConsoleDisplayTest : public ::testing::Test {
  protected:
    // Rows count from 1 here, as in moveCursor, while screenText returns a list counted from 0.
    // Blanks at the end of a row are not part of its text, as the expected strings show.
    std::string line(int row) { return screenText(console.adapter())[row - 1]; }
    Cell cell(int row, int column) { return console.adapter().cell(row - 1, column - 1); }

    SilentFrontEnd frontEnd;
    Console console{frontEnd};
};

TEST_F(ConsoleDisplayTest, TextRunsOnAtColumnOneOfTheNextRow) {
    // Columns 38 to 40 take ABC, so D lands in column 1 of row 4 and the cursor ends after F, in
    // column 4.
    console.moveCursor(3, 38);
    console.writeText("ABCDEF");
    EXPECT_EQ(line(3), std::string(37, ' ') + "ABC");
    EXPECT_EQ(line(4), "DEF");
    EXPECT_EQ(console.cursorRow(), 4);
    EXPECT_EQ(console.cursorColumn(), 4);
}

TEST_F(ConsoleDisplayTest, AFullRowThenANewLineAdvancesOneRowOnly) {
    console.moveCursor(1, 1);
    // The 40 characters exactly fill row 1. The wrap and the new line together must advance one
    // row, or "next" would land on row 3 with a blank row between.
    console.writeLine(Cp437View::ofBytes(std::string(40, 'x')));
    console.writeLine("next");
    EXPECT_EQ(line(1), std::string(40, 'x'));
    EXPECT_EQ(line(2), "next");
    EXPECT_EQ(console.cursorRow(), 3);
    EXPECT_EQ(console.cursorColumn(), 1);
}

TEST_F(ConsoleDisplayTest, RowTwentyFiveIsCutAtTheLastColumnAndNeverScrolls) {
    console.moveCursor(1, 1);
    console.writeText("top");
    // Five columns are left, 36 to 40, so 12345 is shown and 6789 is dropped. The cursor stays on
    // column 40 instead of wrapping.
    console.moveCursor(25, 36);
    console.writeText("123456789");
    EXPECT_EQ(line(25), std::string(35, ' ') + "12345");
    EXPECT_EQ(line(1), "top");
    EXPECT_EQ(console.cursorRow(), 25);
    EXPECT_EQ(console.cursorColumn(), 40);
    // A new line on row 25 returns to column 1 of the same row.
    console.writeLine("");
    EXPECT_EQ(console.cursorRow(), 25);
    EXPECT_EQ(console.cursorColumn(), 1);
}

TEST_F(ConsoleDisplayTest, TextTakesTheAttributeOfItsTime) {
    // The attribute is background times 16 plus foreground: 1 * 16 + 14 is 0x1E. For 31, which is
    // 16 + 15, the 16 becomes the blink bit 0x80, giving 0x80 + 0x10 + 0x0F = 0x9F.
    console.setColours(14, 1);
    console.moveCursor(2, 1);
    console.writeText("A");
    console.setColours(31);  // blinking white; the background stays 1
    console.writeText("B");
    EXPECT_EQ(cell(2, 1), (Cell{'A', 0x1E}));
    EXPECT_EQ(cell(2, 2), (Cell{'B', 0x9F}));
    // A background of 8..15 is taken as 0..7.
    console.setColours(7, 12);
    // Clearing fills the cells with the attribute in force: background 12 becomes 4, so 4 * 16 + 7
    // is 0x47. The last cell is checked to show that the clear reaches the end of the screen.
    console.clearScreen();
    EXPECT_EQ(cell(25, 40), (Cell{' ', 0x47}));
    EXPECT_EQ(console.cursorRow(), 1);
    EXPECT_EQ(console.cursorColumn(), 1);
}

TEST_F(ConsoleDisplayTest, ControlCodesAreWrittenAsCharacters) {
    console.moveCursor(1, 1);
    // The explicit length carries the NUL, which shows as a blank. Codes 0x0D and 0x0A must draw
    // their characters and not move the cursor, or Z would not be on row 1.
    console.writeText(Cp437View::ofBytes(std::string_view("\x01\x07\x0d\x0a\x00Z", 6)));
    EXPECT_EQ(line(1), "☺•♪◙ Z");
}

TEST_F(ConsoleDisplayTest, WidthEightyClearsAndDumpHoldsCharacterThenAttribute) {
    console.writeText("gone");
    console.setTextWidth(80);
    EXPECT_EQ(line(1), "");
    console.moveCursor(25, 80);
    console.setColours(4, 2);
    console.writeText("!");
    const auto dump = screenDump(console.adapter());
    // Two bytes for each of the 25 * 80 cells, row by row, so the cell written at row 25, column
    // 80 supplies the last two bytes.
    ASSERT_EQ(dump.size(), 25u * 80 * 2);
    EXPECT_EQ(dump[dump.size() - 2], '!');
    // Background 2 and foreground 4 make 2 * 16 + 4 = 0x24. The first cell keeps the default
    // attribute because the screen was cleared before the colours changed.
    EXPECT_EQ(dump[dump.size() - 1], 0x24);
    EXPECT_EQ(dump[0], ' ');
    EXPECT_EQ(dump[1], kDefaultAttribute);
}

TEST_F(ConsoleDisplayTest, TheModeInForceKeepsWhatIsShown) {
    console.writeText("kept");
    // Asking for the mode and width already in force must not clear the screen; a real change of
    // mode, further down, does.
    console.setScreenMode(0);
    console.setTextWidth(40);
    EXPECT_EQ(line(1), "kept");
    console.setScreenMode(1);
    EXPECT_EQ(console.adapter().columns(), 40);
    EXPECT_EQ(line(1), "");
    console.setTextWidth(40);
    EXPECT_EQ(console.adapter().columns(), 40);
}

TEST_F(ConsoleDisplayTest, RefusesWhatBasicRefused) {
    // These calls are made in the 40-column text mode a new console starts in, which is why column
    // 41 and drawing are refused.
    const std::vector<std::pair<const char*, std::function<void()>>> refused = {
        {"mode 2", [&] { console.setScreenMode(2); }},
        {"width 20", [&] { console.setTextWidth(20); }},
        {"foreground 32", [&] { console.setColours(32); }},
        {"background 16", [&] { console.setColours(7, 16); }},
        {"row 26", [&] { console.moveCursor(26, 1); }},
        {"row 0", [&] { console.moveCursor(0, 1); }},
        {"column 41", [&] { console.moveCursor(1, 41); }},
        {"text colour 4", [&] { console.setTextColour(4); }},
        {"line on the text screen", [&] { console.drawLine(0, 0, 1, 1, 1); }},
    };
    for (const auto& [what, call] : refused) {
        EXPECT_THROW(call(), ConsoleError) << what;
    }
    // Graphics mode has limits of its own: 80 columns are refused, and colour numbers outside 0 to
    // 255 are refused, not reduced.
    console.setScreenMode(1);
    EXPECT_THROW(console.setTextWidth(80), ConsoleError);
    EXPECT_THROW(console.drawLine(0, 0, 1, 1, 256), ConsoleError);
    EXPECT_THROW(console.floodFill(0, 0, 1, -1), ConsoleError);
    EXPECT_THROW(console.setColours(0, 256), ConsoleError);
}

TEST_F(ConsoleDisplayTest, ErrorsNameTheOperationAndTheValue) {
    try {
        console.moveCursor(1, 99);
        FAIL() << "no error";
    } catch (const ConsoleError& error) {
        EXPECT_STREQ(error.what(), "moveCursor: column 99 (expected 1 to 40)");
    }
}

TEST_F(ConsoleDisplayTest, MoveCursorWithoutARowKeepsTheRowAndSetsVisibility) {
    console.moveCursor(7, 3, 1);
    // An empty row keeps row 7, and leaving out the third argument keeps the cursor shown, as the
    // call before set it.
    console.moveCursor(std::nullopt, 12);
    EXPECT_EQ(console.cursorRow(), 7);
    EXPECT_EQ(console.cursorColumn(), 12);
    EXPECT_TRUE(console.adapter().cursorVisible());
    console.moveCursor(std::nullopt, 12, 0);
    EXPECT_FALSE(console.adapter().cursorVisible());
}

TEST_F(ConsoleDisplayTest, GraphicsTextIsDrawnInTheTextColourAndReadBack) {
    console.setScreenMode(1);
    // The box covers pixel rows 0 to 15, the height of two text rows, so the text is drawn over a
    // coloured ground.
    console.fillBox(0, 0, 319, 15, 2);
    console.setTextColour(1);
    console.moveCursor(1, 1);
    // Each character replaces its whole 8 by 8 cell. In the picture below, columns 0 to 15 belong
    // to the two cells and column 16 still shows the box's colour 2.
    console.writeText("Hi");
    // The glyph's pixels in colour 1, the rest of each cell colour 0.
    EXPECT_EQ(testing::pixelArt(console.adapter(), 0, 0, 17, 2),
              (std::vector<std::string>{"11...11....11...2", "11...11.........2"}));
    console.setTextColour(3);
    console.moveCursor(10, 39);
    console.writeText("wrap");
    console.moveCursor(25, 39);
    // Only columns 39 and 40 remain on row 25, so the exclamation mark is cut off. On row 10 the
    // same position lets the text run on to row 11.
    console.writeText(Cp437View::ofBytes("\xc9\xcd!"));
    const auto text = screenText(console.adapter());
    // The rest of the band is all colour 2: a filled area, read as blanks.
    EXPECT_EQ(text[0], "Hi");
    EXPECT_EQ(text[1], "");
    EXPECT_EQ(text[9], std::string(38, ' ') + "wr");
    EXPECT_EQ(text[10], "ap");
    EXPECT_EQ(text[24], std::string(38, ' ') + "╔═");
}

TEST_F(ConsoleDisplayTest, GraphicsColoursPaletteAndIntensity) {
    console.setScreenMode(1);
    EXPECT_EQ(console.adapter().palette(), 1);
    // The first argument carries background and intensity: 17 is 16 + 1, so background 1 with high
    // intensity. The second picks the palette by being odd or even, here 0.
    console.setColours(17, 0);
    EXPECT_EQ(console.adapter().background(), 1);
    EXPECT_TRUE(console.adapter().highIntensity());
    EXPECT_EQ(console.adapter().palette(), 0);
    console.setColours(4, 3);  // odd: palette 1
    EXPECT_EQ(console.adapter().palette(), 1);
    EXPECT_FALSE(console.adapter().highIntensity());
    console.setColours(2);  // palette left out keeps it
    EXPECT_EQ(console.adapter().palette(), 1);
    EXPECT_EQ(console.adapter().background(), 2);
}

TEST_F(ConsoleDisplayTest, DrawingChargesTimeByThePixel) {
    console.setScreenMode(1);
    const Microseconds before = console.clock().now();
    // Both endpoints count, so columns 0 to 99 are 100 pixels, charged on top of the fixed cost of
    // the statement.
    console.drawLine(0, 0, 99, 0, 3);
    EXPECT_EQ(console.clock().now() - before, kDrawStatementCost + 100 * kDrawPixelCost);
    // Colours above 3 draw in colour 3.
    console.fillBox(0, 10, 1, 10, 200);
    EXPECT_EQ(console.pixel(1, 10), 3);
    // Reading a pixel off the screen gives -1, which is no colour number, and not an error.
    EXPECT_EQ(console.pixel(-1, 10), -1);
}

TEST_F(ConsoleDisplayTest, CombinedPixelsAreClippedAndDumpedAsColourNumbers) {
    using Run = std::vector<std::uint8_t>;
    console.setScreenMode(1);
    console.combinePixels(5, 0, Run{2, 1}, PixelOp::Replace);
    // The pixels hold 2 and 1, so the Xor gives 2 ^ 3 = 1 at column 5 and 1 ^ 2 = 3 at column 6.
    // The Or that follows leaves 3 | 2 = 3.
    console.combinePixels(5, 0, Run{3, 2}, PixelOp::Xor);
    console.combinePixels(6, 0, Run{2}, PixelOp::Or);
    // Runs across the left and the right edge keep only their pixels on the screen.
    console.combinePixels(-2, 1, Run{3, 3, 1, 2}, PixelOp::Replace);
    // Columns 318 and 319 take 2 and 1; the two 3s beyond the edge must be dropped, not carried
    // into the start of the next row.
    console.combinePixels(318, 1, Run{2, 1, 3, 3}, PixelOp::Replace);
    console.combinePixels(320, 0, Run{3}, PixelOp::Replace);
    console.combinePixels(0, -1, Run{3}, PixelOp::Replace);
    console.combinePixels(0, 200, Run{3}, PixelOp::Replace);
    const auto dump = screenDump(console.adapter());
    ASSERT_EQ(dump.size(), 64000u);
    EXPECT_EQ(dump[5], 1);
    EXPECT_EQ(dump[6], 3);
    EXPECT_EQ(dump[320 + 0], 1);
    EXPECT_EQ(dump[320 + 1], 2);
    EXPECT_EQ(dump[320 + 318], 2);
    EXPECT_EQ(dump[320 + 319], 1);
    // Six pixels are set: two on row 0 and four on row 1. Anything written by the runs wholly off
    // the screen would lower this count.
    EXPECT_EQ(testing::countPixels(console.adapter(), 0), 64000 - 6);
}

TEST_F(ConsoleDisplayTest, EveryVisibleChangeMovesTheChangeCount) {
    // The order matters, as each change builds on those before: the cursor is shown before it
    // moves, and graphics mode is set before the drawing. The last Xor hits (3, 3), on the line
    // drawn in colour 1, and turns it to 0.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"text", [&] { console.writeText("a"); }},
        {"cursor shown", [&] { console.moveCursor(2, 2, 1); }},
        {"cursor moved while shown", [&] { console.moveCursor(3, 3); }},
        {"clear", [&] { console.clearScreen(); }},
        {"mode", [&] { console.setScreenMode(1); }},
        {"palette", [&] { console.setColours(1, 0); }},
        {"line", [&] { console.drawLine(0, 0, 5, 5, 1); }},
        {"fill", [&] { console.floodFill(100, 100, 2, 1); }},
        {"pixels",
         [&] { console.combinePixels(3, 3, std::vector<std::uint8_t>{1}, PixelOp::Xor); }},
    };
    for (const auto& [what, change] : changes) {
        const auto before = console.adapter().changeCount();
        change();
        // The count must grow, but by how much is left open, since one operation may count several
        // changes.
        EXPECT_GT(console.adapter().changeCount(), before) << what;
    }
}

}  // namespace
}  // namespace pc
