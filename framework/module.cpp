// The module life cycle (start, run, one hand-off) and the services a module calls,
// forwarded to the framework's free functions and the console.
#include "framework/module.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "framework/page_pause.h"
#include "framework/pictures.h"
#include "framework/record_display.h"
#include "pc/console.h"

namespace course {

namespace {

// Runs a console call of the module, a refusal of its arguments turned into the
// framework's own error, so a module never meets the console's types.
template <typename Call>
decltype(auto) onConsole(Call&& call) {
    // Only pc::ConsoleError is translated; an exception of another type passes through as it was
    // thrown. The call's own result comes back to the caller, so the same wrapper serves calls
    // with and without a value.
    try {
        return call();
    } catch (const pc::ConsoleError& error) {
        throw ConsoleCallError(error.what());
    }
}

}  // namespace

// Both members refer to the caller's objects and copy nothing, so the context and its state must
// outlive the module.
Module::Module(ModuleContext& context) : state(context.state), context_(context) {}

std::string Module::start() {
    // Forgets the hand-off of an earlier start, which handOff would otherwise take for a first one
    // and refuse the next.
    handedOffTo_.reset();
    run();
    if (!handedOffTo_) {
        throw std::logic_error("the module ended without handing off to the next program");
    }
    return *handedOffTo_;
}

void Module::handOff(const std::string& programName) {
    // The optional, not the text, tells whether a hand-off happened, so even an empty program name
    // counts as one.
    if (handedOffTo_) {
        throw std::logic_error("the module handed off twice (to \"" + *handedOffTo_ +
                               "\", then to \"" + programName + "\")");
    }
    // Only notes the name: control returns to run(), and whatever stands after the call there
    // still executes before start() returns the name.
    handedOffTo_ = programName;
}

void Module::pagePause() {
    // The course:: prefix is needed in these forwarders, because the member of the same name hides
    // the free function.
    onConsole([&] { course::pagePause(state, console()); });
}
std::string Module::readKey() {
    return onConsole([&] { return course::readKey(console()); });
}
void Module::showcaseEntryPause() {
    onConsole([&] { course::showcaseEntryPause(state, console()); });
}
KeyHint Module::sayKeys(WaitKeys keys) {
    // KeyHint can be neither copied nor moved; returned like this it is built directly in the
    // caller's variable, and the hint lasts until that variable goes out of scope.
    return KeyHint(console(), std::move(keys));
}
void Module::showcaseContinuePrompt() {
    onConsole([&] { course::showcaseContinuePrompt(console()); });
}

void Module::attachRecordBuffer() {
    // Starts the buffer as one blank record of full length; attaching again wipes the record read
    // last.
    recordBuffer.assign(kRecordLength, ' ');
    recordBufferAttached_ = true;
}

// The number serves the message alone; whether the record exists is checked by CourseText::read.
void Module::requireRecordBuffer(int n) const {
    if (!recordBufferAttached_) {
        throw std::logic_error("record " + std::to_string(n) +
                               " read before the record buffer was attached");
    }
}

void Module::readTextRecord(int n) {
    requireRecordBuffer(n);
    // When the read throws, the assignment never happens and the buffer keeps the previous record.
    recordBuffer = context_.courseText.read(n);
}

void Module::showRecordRange(int first, int last, int row, int column, int start, int length) {
    requireRecordBuffer(first);
    onConsole([&] {
        course::showRecordRange(console(), {context_.courseText, recordBuffer}, first, last, row,
                                column, start, length);
    });
}

int Module::showRecordBlock(int first, int row, int column, int start, int length,
                            bool showMarker) {
    requireRecordBuffer(first);
    return onConsole([&] {
        return course::showRecordBlock(console(), {context_.courseText, recordBuffer}, first, row,
                                       column, start, length, showMarker);
    });
}

void Module::writeColouredLine(std::string_view text, int from, int to, int offset) {
    // Needs no attached record buffer, since the text comes from the caller.
    onConsole([&] { course::writeColouredLine(console(), state, text, from, to, offset); });
}

std::string Module::readAnswer(const AnswerSettings& settings) {
    return onConsole([&] { return course::readAnswer(console(), state, settings); });
}

void Module::recordAnswer(const std::string& answer, bool right) {
    // With no list in the context the answer is dropped, so a quiz can call this without asking
    // whether anyone collects answers.
    if (context_.answeredQuestions)
        context_.answeredQuestions->push_back({answer, right});
}

void Module::loadPicture(const std::string& fileName, PictureImage& image) {
    course::loadPicture(resolvePictureFile(context_.pictureFolder, fileName), image);
}

void Module::placeImage(int x, int y, const PictureImage& image, PlaceAction action) {
    onConsole([&] { course::placeImage(console(), x, y, image, action); });
}

void Module::setScreenMode(int mode, int colourBurst, int page) {
    // The mode must be read before the switch, as afterwards the old one is gone. Asking for the
    // mode already set leaves the text colour alone.
    const bool changes = mode != console().adapter().mode();
    onConsole([&] {
        console().setScreenMode(mode, colourBurst, page);
        // Only setTextColour changes the cell: text on the new screen is drawn in the
        // colour it keeps, the colour in force when the module started or last set.
        if (changes)
            restoreTextColour(console(), state);
    });
}
void Module::setTextWidth(int columns) {
    onConsole([&] { console().setTextWidth(columns); });
}
void Module::setColours(int a, std::optional<int> b) {
    onConsole([&] { console().setColours(a, b); });
}
void Module::clearScreen() {
    onConsole([&] { console().clearScreen(); });
}
void Module::moveCursor(std::optional<int> row, int column, std::optional<int> cursorVisible) {
    onConsole([&] { console().moveCursor(row, column, cursorVisible); });
}
// A module's texts, course text records and the course state's, are code page 437.
void Module::writeText(std::string_view text) {
    onConsole([&] { console().writeText(pc::Cp437View::ofBytes(text)); });
}
void Module::writeLine(std::string_view text) {
    onConsole([&] { console().writeLine(pc::Cp437View::ofBytes(text)); });
}
int Module::cursorColumn() const {
    // Goes through context_ because console() is not const and cannot be called from here.
    return context_.console.cursorColumn();
}
void Module::setTextColour(int colour) {
    // The state goes along so that the colour is kept in textColourCell, from which setScreenMode
    // restores it after a change of mode.
    onConsole([&] { course::setTextColour(console(), state, colour); });
}
void Module::hideKeyLabels() {
    onConsole([&] { console().hideKeyLabels(); });
}
void Module::clearFunctionKey(int n) {
    onConsole([&] { console().clearFunctionKey(n); });
}
void Module::drawLine(int x1, int y1, int x2, int y2, int colour) {
    onConsole([&] { console().drawLine(x1, y1, x2, y2, colour); });
}
void Module::drawBox(int x1, int y1, int x2, int y2, int colour) {
    onConsole([&] { console().drawBox(x1, y1, x2, y2, colour); });
}
void Module::fillBox(int x1, int y1, int x2, int y2, int colour) {
    onConsole([&] { console().fillBox(x1, y1, x2, y2, colour); });
}
void Module::floodFill(int x, int y, int colour, int border) {
    onConsole([&] { console().floodFill(x, y, colour, border); });
}
void Module::drawCourseFrame(int colour) {
    // Two nested corners, at (10,10) and (12,12), leave a one-pixel gap at row and column 11. The
    // lines run to x 319 and y 199, the far edges of a 320 by 200 screen.
    drawLine(10, 10, 319, 10, colour);
    drawLine(10, 10, 10, 199, colour);
    drawLine(12, 12, 319, 12, colour);
    drawLine(12, 12, 12, 199, colour);
}
std::string Module::pollKey() {
    return onConsole([&] { return console().pollKey(); });
}
std::string Module::waitKey() {
    return onConsole([&] { return console().waitKey(); });
}
void Module::beep() {
    onConsole([&] { console().beep(); });
}
void Module::playTones(std::string_view music) {
    onConsole([&] { console().playTones(music); });
}
void Module::delayLoop(int passes) {
    onConsole([&] { console().delayLoop(passes); });
}

int numericValue(std::string_view text) {
    // BASIC's VAL skips blanks anywhere in the number, not only in front of it.
    std::size_t i = 0;
    // Called before the sign, after it and after each character taken, so "- 2 5" gives -25.
    const auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n'))
            ++i;
    };
    skipBlanks();
    double sign = 1;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        sign = text[i] == '-' ? -1 : 1;
        ++i;
    }
    double value = 0;
    // Zero means that no decimal point has been met. The point sets it to 1, and each later digit
    // divides it by ten first: "2.75" goes 2, 2.7, 2.75 and is rounded to 3 at the end.
    double scale = 0;
    for (skipBlanks(); i < text.size(); ++i, skipBlanks()) {
        const char c = text[i];
        if (c == '.' && scale == 0) {
            scale = 1;
        } else if (c >= '0' && c <= '9') {
            if (scale == 0) {
                value = value * 10 + (c - '0');
            } else {
                scale /= 10;
                value += (c - '0') * scale;
            }
        } else {
            // The first character that doesn't fit ends the number and keeps what was read: "12
            // cm" gives 12, and "1.2.3" stops at its second point with 1.2, returned as 1.
            break;
        }
    }
    // Clamping comes before rounding, so a long row of digits ends at 2147483647 or its negative
    // instead of overflowing the int. Halves round away from zero: "2.5" gives 3 and "-2.5" gives
    // -3.
    constexpr double kLargest = 2'147'483'647.0;
    return static_cast<int>(std::lround(std::clamp(sign * value, -kLargest, kLargest)));
}

}  // namespace course
