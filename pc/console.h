// The emulated PC console: a colour graphics adapter, the keyboard, the speaker and a
// virtual clock, behind the BASIC-style operations that the course modules use.
// Rows and columns count from 1; graphics x runs 0..319 and y 0..199.
#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "pc/adapter.h"
#include "pc/clock.h"
#include "pc/cp437_text.h"
#include "pc/frontend.h"
#include "pc/keyboard.h"
#include "pc/speaker.h"

namespace pc {

// An operation called with arguments the original BASIC refused ("Illegal function call").
class ConsoleError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What the keys do while the program waits.
struct KeyHint {
    // In the learner's words and in UTF-8 ("Space: go on · Q: back to the menu"); empty
    // when there is nothing to say.
    std::string text;
    // The keys that do something, one character each as pollKey gives them (' ' the space
    // bar, '\r' Enter, '\b' Backspace), for a front end that offers them as buttons.
    std::string keys;
    // Whether the program reads typed text here (a name, an answer's letters), for a
    // front end that opens an on-screen keyboard for it.
    bool typing = false;
    bool operator==(const KeyHint&) const = default;
};

// How a pixel is combined with the screen pixel under it.
enum class PixelOp { Replace, Xor, Or };

class Console {
  public:
    explicit Console(FrontEnd& frontEnd);

    // Display
    void setScreenMode(int mode, int colourBurst = 0, int page = 0);
    void setTextWidth(int columns);
    void setColours(int a, std::optional<int> b = std::nullopt);
    void clearScreen();
    void moveCursor(std::optional<int> row, int column,
                    std::optional<int> cursorVisible = std::nullopt);
    // Code page text only: a UTF-8 text is converted first (pc/cp437.h).
    void writeText(Cp437View text);
    void writeLine(Cp437View text);
    int cursorColumn() const;
    int cursorRow() const;
    void setTextColour(int colour);
    void hideKeyLabels();
    void clearFunctionKey(int n);
    void drawLine(int x1, int y1, int x2, int y2, int colour);
    void drawBox(int x1, int y1, int x2, int y2, int colour);
    void fillBox(int x1, int y1, int x2, int y2, int colour);
    void floodFill(int x, int y, int colour, int border);

    // Pixels for picture placement: a run of colours along row y from column x, combined
    // with what the screen holds, clipped at the screen edge, no time charged; the caller
    // charges the statement once with chargeDrawing.
    int pixel(int x, int y) const;
    void combinePixels(int x, int y, std::span<const std::uint8_t> colours, PixelOp op);
    void chargeDrawing(int pixels);

    // Keyboard
    std::string pollKey();
    std::string waitKey();

    // Sound
    void beep();
    void playTones(std::string_view music);

    // Time: a counted empty loop of the given number of passes.
    void delayLoop(int passes);

    // What the keys do at this moment, for a front end to show beside the screen, never
    // on it. The course framework says it while it waits.
    void setKeyHint(KeyHint hint) { keyHint_ = std::move(hint); }
    const KeyHint& keyHint() const { return keyHint_; }

    // For front ends, tools and tests.
    const Adapter& adapter() const { return adapter_; }
    Keyboard& keyboard() { return keyboard_; }
    const Keyboard& keyboard() const { return keyboard_; }
    const Speaker& speaker() const { return speaker_; }
    const Clock& clock() const { return clock_; }

  private:
    void spend(Microseconds duration);

    FrontEnd& frontEnd_;
    Adapter adapter_;
    Keyboard keyboard_;
    Speaker speaker_;
    Clock clock_;
    KeyHint keyHint_;
};

}  // namespace pc
