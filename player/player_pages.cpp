// The player's own screens, drawn through the console operations the modules use, on
// the 40-column text screen.
#include "player/player_pages.h"

#include "framework/module.h"
#include "framework/page_pause.h"

namespace player {
namespace {

constexpr int kColumns = 40;
constexpr int kTitleRow = 3;
constexpr int kFieldColumn = 14;
constexpr int kFirstNameRow = 10;
constexpr int kLastNameRow = 12;
constexpr int kHintRow = 16;
// Where the welcome page's prompt goes: the last column but one of row 25.
constexpr const char* kWelcomePromptPos = "2539";
// The welcome page waits for the space bar only.
constexpr int kSpaceBarPause = 1;
constexpr int kTitleColour = 14;
constexpr int kTextColour = 7;

constexpr int kEnter = 13;
constexpr int kBackspace = 8;

void startTextPage(pc::Console& console, const std::string& title) {
    console.setScreenMode(0);
    console.setTextWidth(kColumns);
    console.setColours(kTextColour, 0);
    console.clearScreen();
    console.setColours(kTitleColour);
    const std::string shown = title.substr(0, kColumns);
    console.moveCursor(kTitleRow, 1 + (kColumns - static_cast<int>(shown.size())) / 2);
    console.writeText(shown);
    console.setColours(kTextColour);
}

void writeCentred(pc::Console& console, int row, const std::string& text) {
    const std::string shown = text.substr(0, kColumns);
    console.moveCursor(row, 1 + (kColumns - static_cast<int>(shown.size())) / 2);
    console.writeText(shown);
}

std::string readNameField(pc::Console& console, int row, bool required) {
    std::string name;
    const auto cursorAtEnd = [&](int visible) {
        console.moveCursor(row, kFieldColumn + static_cast<int>(name.size()), visible);
    };
    cursorAtEnd(1);
    for (;;) {
        const std::string key = console.waitKey();
        const auto code = static_cast<unsigned char>(key[0]);
        if (key.size() == 1 && code == kEnter) {
            while (!name.empty() && name.back() == ' ')
                name.pop_back();
            if (!name.empty() || !required)
                break;
            console.beep();
        } else if (key.size() == 1 && code == kBackspace) {
            if (name.empty()) {
                console.beep();
                continue;
            }
            name.pop_back();
            cursorAtEnd(1);
            console.writeText(" ");
            cursorAtEnd(1);
        } else if (key.size() == 1 && code >= ' ' && code != 127 &&
                   static_cast<int>(name.size()) < kNameLength && !(name.empty() && code == ' ')) {
            console.writeText(key);
            name += key;
        } else {
            console.beep();
        }
    }
    cursorAtEnd(0);
    return name;
}

}  // namespace

Learner askLearnerName(pc::Console& console, const std::string& title) {
    startTextPage(console, title);
    writeCentred(console, 6, "Please sign in.");
    console.moveCursor(kFirstNameRow, 2);
    console.writeText("First name:");
    console.moveCursor(kLastNameRow, 2);
    console.writeText("Last name:");
    writeCentred(console, kHintRow, "Type each name and press Enter.");
    Learner learner;
    learner.first = readNameField(console, kFirstNameRow, true);
    learner.last = readNameField(console, kLastNameRow, false);
    return learner;
}

void showWelcomeBack(pc::Console& console, course::CourseState& state, const std::string& title,
                     const std::vector<std::string>& lines, int promptColour) {
    startTextPage(console, title);
    int row = 10;
    for (const std::string& line : lines)
        writeCentred(console, row++, line);
    if (!state.spacePrompt.empty() && static_cast<int>(state.spacePrompt.size()) <= kColumns - 3) {
        console.moveCursor(25, 1 + (kColumns - 2 - static_cast<int>(state.spacePrompt.size())) / 2);
        console.writeText(state.spacePrompt);
    }
    state.pauseMode = kSpaceBarPause;
    state.promptPos = kWelcomePromptPos;
    showPrompt(console, state, promptColour);
    course::pagePause(state, console);
    console.clearScreen();
}

void showPrompt(pc::Console& console, const course::CourseState& state, int promptColour) {
    if (course::pauseKindOf(state.pauseMode) == 0 || state.promptText.empty())
        return;
    const std::string position = state.promptPos + "    ";
    const int row = course::numericValue(position.substr(0, 2));
    const int column = course::numericValue(position.substr(2, 2));
    const int length = static_cast<int>(state.promptText.size());
    if (row < 1 || row > pc::kTextRows || column < 1 ||
        column + length - 1 > console.adapter().columns()) {
        return;
    }
    console.moveCursor(row, column);
    if (console.adapter().isGraphics()) {
        const int colour = console.adapter().graphicsTextColour();
        console.setTextColour(promptColour);
        console.writeText(state.promptText);
        console.setTextColour(colour);
    } else {
        const int attribute = console.adapter().attribute();
        console.setColours(promptColour);
        console.writeText(state.promptText);
        const int foreground = (attribute & 0x0F) | ((attribute & 0x80) ? 16 : 0);
        console.setColours(foreground, (attribute >> 4) & 0x07);
    }
}

}  // namespace player
