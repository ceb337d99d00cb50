// The player's own screens, drawn through the console operations the modules use, on
// the 40-column text screen.
#include "player/player_pages.h"

#include <algorithm>
#include <string_view>

#include "framework/hand_off.h"
#include "framework/key_hint.h"
#include "framework/module.h"
#include "framework/page_pause.h"
#include "framework/printable_text.h"
#include "pc/cp437.h"
#include "pc/frontend.h"
#include "pc/keyboard.h"

namespace player {
namespace {

// Draws the text pages of the player itself and reads the keys that answer them: sign-in, the
// welcome back of a finished learner, the page for a stopped course, and the prompt laid over a
// lesson page. The full pages begin with startTextPage(), which sets mode, width and colours,
// since the screen may have been left in any state. showPrompt() does the reverse: it draws on the
// page as it stands and puts the colours back. Each waiting page holds a KeyHint for as long as it
// waits.
constexpr int kColumns = 40;
constexpr int kTitleRow = 3;
// The label "First name:" starts in column 2 and takes 11 columns, up to 12; one blank follows and
// the typed name starts here.
constexpr int kFieldColumn = 14;
constexpr int kFirstNameRow = 10;
constexpr int kLastNameRow = 12;
constexpr int kHintRow = 16;
constexpr int kSpacePromptRow = 23;
constexpr int kTitleColour = 14;
constexpr int kTextColour = 7;

// Columns count from 1. In 40 columns a text of 15 characters starts at 1 + 25 / 2 = 13. A text
// wider than the screen is cut first, so the start can't fall below column 1.
void writeCentred(pc::Console& console, int row, pc::Cp437View text) {
    const int columns = console.adapter().columns();
    const pc::Cp437View shown = text.substr(0, static_cast<std::size_t>(columns));
    console.moveCursor(row, 1 + (columns - static_cast<int>(shown.size())) / 2);
    console.writeText(shown);
}

// The width has to be set before the title is written, because writeCentred() asks the adapter for
// it. The page is left in the plain text colour for what the caller writes next.
void startTextPage(pc::Console& console, pc::Cp437View title, int columns) {
    console.setScreenMode(0);
    console.setTextWidth(columns);
    console.setColours(kTextColour, 0);
    console.clearScreen();
    console.setColours(kTitleColour);
    writeCentred(console, kTitleRow, title);
    console.setColours(kTextColour);
}

// Reads one name by single keys and echoes them itself, so `name` and the screen must be changed
// together. Keys that can't be used beep and change nothing. The result has no blanks at either
// end, and can be empty only if the field isn't required.
pc::Cp437Text readNameField(pc::Console& console, int row, bool required, const std::string& hint) {
    const course::KeyHint said(console, {hint, std::string(course::kEnterAndBackspace), true});
    std::string name;
    // Takes the length of the name at the moment of the call, so the name must be changed before
    // the cursor is moved.
    const auto cursorAtEnd = [&](int visible) {
        console.moveCursor(row, kFieldColumn + static_cast<int>(name.size()), visible);
    };
    cursorAtEnd(1);
    for (;;) {
        const std::string key = console.waitKey();
        // Unsigned, so that code page characters from 128 up compare as greater than a blank and
        // not as negative numbers.
        const auto code = static_cast<unsigned char>(key[0]);
        if (key == pc::kEnterKey) {
            // Blanks at the end are dropped on Enter and not while typing, as a blank may be
            // followed by a second given name.
            while (!name.empty() && name.back() == ' ')
                name.pop_back();
            if (!name.empty() || !required)
                break;
            console.beep();
        } else if (key == pc::kBackspaceKey) {
            if (name.empty()) {
                console.beep();
                continue;
            }
            name.pop_back();
            // The name is already shorter, so the cursor lands on the character to remove. Writing
            // the blank moves it on, hence the second call.
            cursorAtEnd(1);
            console.writeText(" ");
            // A name can't start with a blank, so one made of blanks alone never gets as far as
            // Enter. Keys of more than one byte, such as the arrows, fail the size test.
            cursorAtEnd(1);
        } else if (key.size() == 1 && code >= ' ' && code != 127 &&
                   static_cast<int>(name.size()) < kNameLength && !(name.empty() && code == ' ')) {
            // A key of one byte from blank up is a code page character.
            console.writeText(pc::Cp437View::ofBytes(key));
            name += key;
        } else {
            console.beep();
        }
    }
    // Hides the cursor, which would otherwise stay visible in a field that is done.
    cursorAtEnd(0);
    return pc::Cp437Text::ofBytes(std::move(name));
}

}  // namespace

// The whole form is drawn before the first key is read. The first name is required; the last name
// may be left empty with Enter.
Learner askLearnerName(pc::Console& console, pc::Cp437View title) {
    startTextPage(console, title, kColumns);
    writeCentred(console, 6, "Please sign in.");
    console.moveCursor(kFirstNameRow, 2);
    console.writeText("First name:");
    console.moveCursor(kLastNameRow, 2);
    console.writeText("Last name:");
    writeCentred(console, kHintRow, "Type each name and press Enter.");
    Learner learner;
    learner.first = readNameField(console, kFirstNameRow, true, "Type your first name, then Enter");
    learner.last = readNameField(console, kLastNameRow, false, "Type your last name, then Enter");
    return learner;
}

// Copies the views into lines of their own, so callers may pass temporaries that are gone after
// the call.
PageLines pageLines(std::initializer_list<pc::Cp437View> lines) {
    return PageLines(lines.begin(), lines.end());
}

void drawWelcomeBack(pc::Console& console, pc::Cp437View title, const PageLines& lines,
                     pc::Cp437View spacePrompt, int columns) {
    startTextPage(console, title, columns);
    // The lines run down from row 10, and the prompt has row 23, so up to 13 lines fit above it.
    int row = 10;
    for (const pc::Cp437Text& line : lines)
        writeCentred(console, row++, line);
    writeCentred(console, kSpacePromptRow, spacePrompt);
}

// Waits until one of the offered keys comes; other keys are passed over without a beep. The extra
// choice has to be added to the lines, the hint and the key list alike, so that page and hint
// agree.
FinishedChoice askFinishedLearner(pc::Console& console, pc::Cp437View title, const Learner& learner,
                                  bool someoneElseMaySignIn) {
    PageLines lines =
        pageLines({"Welcome back, " + learner.fullName() + ".", "", "You have finished the course.",
                   "", "Press T to take it again,", "L or the space bar to leave."});
    course::WaitKeys keys{"T: take it again \u00B7 L or Space: leave", "TL "};
    if (someoneElseMaySignIn) {
        lines.emplace_back();
        lines.emplace_back(kSomeoneElseLine);
        keys.hint += kSomeoneElseHint;
        keys.keys += kSomeoneElseKey;
    }
    // The keys are already explained in the lines, so the prompt at the foot is left empty.
    drawWelcomeBack(console, title, lines, {}, kColumns);
    const course::KeyHint hint(console, std::move(keys));
    for (;;) {
        const std::string key = course::foldKey(console.waitKey());
        if (key == "T")
            return FinishedChoice::TakeAgain;
        if (key == "L" || key == " ")
            return FinishedChoice::Leave;
        // Without the second test the key would work even when the page doesn't offer it.
        if (key == kSomeoneElseKey && someoneElseMaySignIn)
            return FinishedChoice::SomeoneElse;
    }
}

namespace {

constexpr int kStopColumns = 80;
constexpr int kStopTextWidth = 76;
constexpr int kStopMessageLines = 8;

// A UTF-8 text as the PC shows it: control characters escaped, and what code page 437
// lacks as '?'.
pc::Cp437Text shownOnThePc(std::string_view utf8) {
    const std::string text = course::printable(utf8);
    pc::Cp437Text shown;
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t length = pc::utf8CharacterLength(rest);
        shown += pc::utf8ToCp437(rest.substr(0, length)).value_or(pc::Cp437Text("?"));
        rest.remove_prefix(length);
    }
    return shown;
}

// The text in rows of at most `width` characters, broken at blanks where it can be.
PageLines wrapped(const pc::Cp437Text& text, std::size_t width) {
    PageLines rows;
    std::string_view rest = text.bytes();
    while (!rest.empty()) {
        std::size_t cut = std::min(width, rest.size());
        if (cut < rest.size()) {
            const std::size_t blank = rest.substr(0, cut).rfind(' ');
            // A cut at position 0 would take nothing off the text and repeat for ever.
            if (blank != std::string_view::npos && blank > 0)
                cut = blank;
        }
        rows.push_back(pc::Cp437Text::ofBytes(std::string(rest.substr(0, cut))));
        rest.remove_prefix(cut);
        while (!rest.empty() && rest.front() == ' ')
            rest.remove_prefix(1);
    }
    return rows;
}

}  // namespace

// Shows why the course stopped and waits for a key. With a full eight rows of message, in rows 9
// to 16, the place of the written file starts in row 21, which leaves two rows of 76 characters
// above the prompt in row 23.
void showCourseStopped(pc::Console& console, pc::Cp437View title, const std::string& message,
                       const std::string& writtenTo) {
    startTextPage(console, title, kStopColumns);
    int row = 6;
    const auto writeRow = [&](pc::Cp437View text) {
        console.moveCursor(row++, 3);
        console.writeText(text);
    };
    writeRow("The course cannot go on.");
    ++row;
    writeRow("What failed:");
    PageLines what = wrapped(shownOnThePc(message), kStopTextWidth);
    if (what.size() > kStopMessageLines) {
        what.resize(kStopMessageLines);
        // The last row kept gives up three columns for the dots: 73 + 3 = 76, still within the
        // width.
        what.back() = what.back().substr(0, kStopTextWidth - 3) + "...";
    }
    for (const pc::Cp437Text& line : what)
        writeRow(line);
    ++row;
    writeRow("Your progress up to the last finished lesson module is kept.");
    ++row;
    writeRow("The full message was written to:");
    for (const pc::Cp437Text& line : wrapped(shownOnThePc(writtenTo), kStopTextWidth))
        writeRow(line);
    writeCentred(console, kSpacePromptRow, "Press any key to close the course.");
    const course::KeyHint hint(console, {"Any key: close the course", " "});
    try {
        console.waitKey();
    } catch (const pc::InputEnded&) {
        // No key will come: the page has been shown, and the run ends all the same.
    }
}

// Writes the course's prompt over the current page and leaves the colours as they were. Nothing is
// drawn if the page doesn't pause, if the prompt is empty, or if it would not fit on the screen.
void showPrompt(pc::Console& console, const course::CourseState& state, int promptColour) {
    if (course::pauseKindOf(state.pauseMode) == course::kNoPause || state.promptText.empty())
        return;
    // promptPos holds two characters of row and two of column, so "1205" is row 12, column 5. The
    // blanks added keep substr() from throwing on a shorter text.
    const std::string position = state.promptPos + "    ";
    const int row = course::numericValue(position.substr(0, 2));
    const int column = course::numericValue(position.substr(2, 2));
    // The last column used is column + length - 1: from column 5, 36 characters end in column 40
    // and fit a 40-column screen, while 37 don't.
    const int length = static_cast<int>(state.promptText.size());
    if (row < 1 || row > pc::kTextRows || column < 1 ||
        column + length - 1 > console.adapter().columns()) {
        return;
    }
    console.moveCursor(row, column);
    if (console.adapter().isGraphics()) {
        const int colour = console.adapter().graphicsTextColour();
        console.setTextColour(promptColour);
        console.writeText(pc::Cp437View::ofBytes(state.promptText));
        console.setTextColour(colour);
    } else {
        const int attribute = console.adapter().attribute();
        console.setColours(promptColour);
        console.writeText(pc::Cp437View::ofBytes(state.promptText));
        // Splits the attribute byte back into the numbers setColours() takes: the low four bits
        // are the foreground, bit 7 is blinking, passed as 16 added to it, and bits 4 to 6 are the
        // background. 0x9E gives foreground 14 + 16 = 30 and background 1.
        const int foreground = (attribute & 0x0F) | ((attribute & 0x80) ? 16 : 0);
        console.setColours(foreground, (attribute >> 4) & 0x07);
    }
}

}  // namespace player
