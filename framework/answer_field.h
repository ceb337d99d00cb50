// The letter answer field: a blinking underscore at the cursor, capital letters typed
// into it, Backspace to take one back and Enter to hand the answer in.
#pragma once

#include <optional>
#include <string>

#include "framework/console_fwd.h"
#include "framework/course_state.h"
#include "framework/key_hint.h"

namespace course {

struct AnswerSettings {
    std::string allowedLetters;
    bool silentReject = false;
    int maxLetters = 1;
    bool distinctLetters = false;
    std::optional<int> lastColumn;
    bool drainKeys = false;
    // After a key refused because the answer is full: redraw the mark (true), or go on
    // with the current series of polls without redrawing (false).
    bool redrawWhenFull = true;
};

// The settings each of the three users passes.
AnswerSettings custplanAnswerSettings();
AnswerSettings letterquizAnswerSettings(const std::string& allowedLetters);
AnswerSettings bcfquizAnswerSettings();

// What the field does with one key (already folded to capitals), given the answer so far
// and the cursor's column.
enum class AnswerAction { Ignore, Beep, TakeBack, Accept, HandIn };
struct AnswerVerdict {
    AnswerAction action;
    // Draw the mark again and start a new series of polls (false: go on with the series).
    bool redraw = true;
    bool operator==(const AnswerVerdict&) const = default;
};
AnswerVerdict judgeAnswerKey(const AnswerSettings& settings, const std::string& answerText,
                             const std::string& key, int cursorColumn);

// What the keys do while the field waits: "Type A, B, C or D, then Enter", with those
// letters, Enter and Backspace; the learner types into the field.
WaitKeys answerKeyHint(const AnswerSettings& settings);

// Reads an answer at the cursor; writes every key's code into state.lastKeyCode.
std::string readAnswer(pc::Console& console, CourseState& state, const AnswerSettings& settings);

}  // namespace course
