// The letter answer field: a mark that blinks by counting empty polls, and the editing
// rules applied to each key in the order the original tested them.
#include "framework/answer_field.h"

#include "framework/key_hint.h"
#include "framework/keys.h"
#include "framework/page_pause.h"
#include "pc/console.h"

namespace course {
namespace {

constexpr int kUnderscore = 95;
// The mark alternates between the underscore and the blank: 127 - 95 = 32.
constexpr int kMarkSum = 127;
constexpr int kPollsPerBlink = 50;

std::string capitalsAToZ() {
    std::string letters;
    for (char c = 'A'; c <= 'Z'; ++c)
        letters += c;
    return letters;
}

// Only the first byte counts, and an empty key gives 0. The cast keeps codes above 127 positive
// where char is signed.
int keyCode(const std::string& key) {
    return key.empty() ? 0 : static_cast<unsigned char>(key[0]);
}

}  // namespace

AnswerSettings custplanAnswerSettings() {
    AnswerSettings settings;
    settings.allowedLetters = capitalsAToZ();
    settings.silentReject = true;
    settings.maxLetters = 1;
    settings.drainKeys = true;
    return settings;
}

AnswerSettings letterquizAnswerSettings(const std::string& allowedLetters) {
    AnswerSettings settings;
    settings.allowedLetters = allowedLetters;
    settings.maxLetters = 1;
    settings.lastColumn = 37;
    settings.drainKeys = true;
    settings.redrawWhenFull = false;
    return settings;
}

// Six distinct letters out of six allow every choice to be given at once. drainKeys stays false,
// so keys typed ahead of the field are read as part of the answer.
AnswerSettings bcfquizAnswerSettings() {
    AnswerSettings settings;
    settings.allowedLetters = "ABCDEF";
    settings.maxLetters = 6;
    settings.distinctLetters = true;
    return settings;
}

// The order of the tests decides the outcome. Backspace and Enter come first so that they still
// work when the answer is full, and the full test comes before the letter test, so a wrong key on
// a full answer beeps even with silentReject set.
AnswerVerdict judgeAnswerKey(const AnswerSettings& settings, const std::string& answerText,
                             const std::string& key, int cursorColumn) {
    if (isBackspaceKey(key)) {
        return {answerText.empty() ? AnswerAction::Ignore : AnswerAction::TakeBack};
    }
    if (isEnterKey(key)) {
        return {answerText.empty() ? AnswerAction::Beep : AnswerAction::HandIn};
    }
    if (static_cast<int>(answerText.size()) >= settings.maxLetters) {
        return {AnswerAction::Beep, settings.redrawWhenFull};
    }
    // The limit itself is still usable: with lastColumn 37 a letter is taken at column 37 and
    // refused at 38.
    if (settings.lastColumn && cursorColumn > *settings.lastColumn) {
        return {AnswerAction::Beep};
    }
    // The length test keeps a key of several bytes from matching by its first one.
    const bool allowed =
        key.size() == 1 && settings.allowedLetters.find(key[0]) != std::string::npos;
    if (!allowed) {
        return {settings.silentReject ? AnswerAction::Ignore : AnswerAction::Beep};
    }
    if (settings.distinctLetters && answerText.find(key[0]) != std::string::npos) {
        return {AnswerAction::Beep};
    }
    return {AnswerAction::Accept};
}

WaitKeys answerKeyHint(const AnswerSettings& settings) {
    // Every letter is too many to offer one by one: the learner types them.
    const bool anyLetter = settings.allowedLetters == capitalsAToZ();
    const std::string letters =
        anyLetter ? std::string("a letter") : choiceList(settings.allowedLetters);
    WaitKeys keys;
    // With the whole alphabet allowed, only Enter and Backspace are listed as keys.
    keys.keys =
        (anyLetter ? std::string() : settings.allowedLetters) + std::string(kEnterAndBackspace);
    keys.typing = true;
    if (settings.maxLetters <= 1)
        keys.hint = "Type " + letters + ", then Enter";
    else
        keys.hint = "Type up to " + std::to_string(settings.maxLetters) + " of " + letters +
                    ", then Enter \u00B7 Backspace: take back";
    return keys;
}

std::string readAnswer(pc::Console& console, CourseState& state, const AnswerSettings& settings) {
    const KeyHint hint(console, answerKeyHint(settings));
    if (settings.drainKeys) {
        while (!console.pollKey().empty()) {
        }
    }
    std::string answerText;
    int cursorMark = kUnderscore;
    // Draws the mark and steps back onto it, so between keys the cursor stays where the next
    // letter goes. Each call prepares the other character: 127 - 95 = 32, then 127 - 32 = 95.
    const auto drawMark = [&] {
        console.writeText(pc::Cp437Text::ofCode(static_cast<unsigned char>(cursorMark)));
        console.moveCursor(std::nullopt, console.cursorColumn() - 1);
        cursorMark = kMarkSum - cursorMark;
    };

    drawMark();
    int polls = 0;
    for (;;) {
        std::string key = console.pollKey();
        ++polls;
        if (key.empty()) {
            // "50 or more": a key refused without a redraw on the 50th poll ends that
            // series, and the mark flips at the next empty poll.
            if (polls >= kPollsPerBlink) {
                drawMark();
                polls = 0;
            }
            continue;
        }
        // Folding comes before both uses, so lastKeyCode and the verdict see the same capital. The
        // code is stored for refused keys too.
        key = foldKey(std::move(key));
        state.lastKeyCode = keyCode(key);
        const AnswerVerdict verdict =
            judgeAnswerKey(settings, answerText, key, console.cursorColumn());
        switch (verdict.action) {
            case AnswerAction::Ignore:
                break;
            case AnswerAction::Beep:
                console.beep();
                break;
            case AnswerAction::TakeBack:
                // judgeAnswerKey gives TakeBack only for an answer that is not empty, so pop_back
                // has a letter to remove.
                answerText.pop_back();
                console.moveCursor(std::nullopt, console.cursorColumn() - 1);
                // Two blanks clear the letter and the mark after it. With the letter at column 10
                // and the cursor on the mark at 11, it moves to 10, writes up to 12 and goes back
                // to 10.
                console.writeText("  ");
                console.moveCursor(std::nullopt, console.cursorColumn() - 2);
                break;
            case AnswerAction::Accept:
                // The letter overwrites the mark and moves the cursor on; the redraw below puts
                // the mark in the next cell.
                console.writeText(pc::Cp437View::ofBytes(key));
                answerText += key;
                break;
            case AnswerAction::HandIn:
                // Wipes the mark, which may be showing its underscore.
                console.writeText(" ");
                return answerText;
        }
        // Verdicts redraw unless told otherwise, so even an ignored key flips the mark and
        // restarts the count. Skipping this leaves both the mark and the running count alone.
        if (verdict.redraw) {
            drawMark();
            polls = 0;
        }
    }
}

}  // namespace course
