// The page pause: derive the kind from the pause mode, wait for a key the kind accepts,
// blank the prompt and consume the pause mode.
#include "framework/page_pause.h"

#include <cstdint>

#include "framework/course_error.h"
#include "framework/hand_off.h"
#include "framework/key_hint.h"
#include "framework/module.h"
#include "pc/console.h"

namespace course {
namespace {

// Waits until a key ends the wait of this kind; sets quitRequested as the kind says.
void waitForPauseKey(CourseState& state, pc::Console& console, int kind) {
    const KeyHint hint(console, pauseKeyHint(kind));
    for (;;) {
        state.quitRequested = state.valFalse;
        switch (judgePauseKey(kind, readKey(console))) {
            case PauseKeyVerdict::KeepWaiting:
                break;
            case PauseKeyVerdict::EndWait:
                return;
            case PauseKeyVerdict::Quit:
                state.quitRequested = state.valTrue;
                return;
        }
    }
}

// Writes blanks over the driver's prompt at promptPos ("RRCC") and consumes the pause.
void blankPromptAndConsume(CourseState& state, pc::Console& console) {
    const std::string_view position = state.promptPos;
    const int row = numericValue(position.substr(0, 2));
    const int column = numericValue(position.size() > 2 ? position.substr(2, 2) : "");
    try {
        console.moveCursor(row, column);
    } catch (const pc::ConsoleError& error) {
        // The original stopped here with "Illegal function call"; say which cell caused it.
        throw CourseError("page pause: promptPos \"" + state.promptPos + "\" gives row " +
                          std::to_string(row) + ", column " + std::to_string(column) +
                          ", expected the prompt's place on the screen (" + error.what() + ")");
    }
    console.writeText(pc::Cp437Text::ofCode(' ', state.promptText.size()));
    state.pauseMode = kNoPause;
}

}  // namespace

int pauseKindOf(int pauseMode) {
    // Only the low bits survive the conversion to 16 bits, and only four are read.
    return static_cast<std::uint16_t>(pauseMode) & 15;
}

PauseKeyVerdict judgePauseKey(int kind, std::string_view foldedKey) {
    switch (kind) {
        case kSpaceBarPause:
            return foldedKey == " " ? PauseKeyVerdict::EndWait : PauseKeyVerdict::KeepWaiting;
        case kQuitPause:
            if (foldedKey == " ")
                return PauseKeyVerdict::EndWait;
            if (foldedKey == "Q")
                return PauseKeyVerdict::Quit;
            return PauseKeyVerdict::KeepWaiting;
        default:
            return PauseKeyVerdict::EndWait;
    }
}

WaitKeys pauseKeyHint(int kind) {
    switch (kind) {
        case kSpaceBarPause:
            return {"Space: go on", " "};
        case kQuitPause:
            return {"Space: go on \u00B7 Q: back to the menu", " Q"};
        default:
            // Any key goes on; the space bar is the one to offer.
            return {"Any key: go on", " "};
    }
}

std::string foldKey(std::string key) {
    if (!key.empty() && key[0] >= 'a' && key[0] <= 'z') {
        key = std::string(1, static_cast<char>(key[0] - 32));
    }
    return key;
}

std::string readKey(pc::Console& console) {
    for (;;) {
        std::string key = console.pollKey();
        if (!key.empty())
            return foldKey(std::move(key));
    }
}

void pagePause(CourseState& state, pc::Console& console) {
    const int kind = pauseKindOf(state.pauseMode);
    state.pauseKind = kind;
    if (kind == kNoPause) {
        state.pauseMode = kNoPause;
        return;
    }
    waitForPauseKey(state, console, kind);
    blankPromptAndConsume(state, console);
}

void showcaseEntryPause(CourseState& state, pc::Console& console) {
    waitForPauseKey(state, console, state.pauseKind);
    blankPromptAndConsume(state, console);
}

void showcaseContinuePrompt(pc::Console& console) {
    console.moveCursor(kContinueRow, kContinueColumn);
    console.writeText(pc::Cp437View::ofBytes(kContinuePrompt));
    while (!console.pollKey().empty()) {
    }
    {
        const KeyHint hint(console, pauseKeyHint(kNoPause));
        console.waitKey();
    }
    console.moveCursor(kContinueRow, kContinueColumn);
    console.writeText(pc::Cp437Text::ofCode(' ', kContinuePrompt.size()));
}

}  // namespace course
