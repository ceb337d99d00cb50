// Fitting one line of a framed text page: placeholders & and a digit filled in, the carry
// from the line before put in front, and the line broken so that it fits the page.
#pragma once

#include <cstddef>
#include <string>

#include "framework/course_state.h"

namespace course {

using InsertTexts = decltype(CourseState::insertText);

// The longest text the original's strings could hold; a line never grows past it.
inline constexpr std::size_t kLongestLine = 255;
// A fitted line keeps at most this many characters, marker columns 1 and 2 included.
inline constexpr std::size_t kWrapWidth = 36;

struct FittedLine {
    std::string line;           // what the page writes from its third character
    std::string carry;          // what goes in front of the next record's third character
    bool paragraphGap = false;  // a blank record took the carry: one empty row follows
};

// A line breaks at a blank or at a colour code (from 228 up), which the wrap treats alike.
bool isWrapBreak(char c);

// Fits `line` (a record as read) with `carry` left by the line before.
FittedLine fitLine(std::string line, const std::string& carry, const InsertTexts& insertText);

// Replaces every & followed by a digit d by insertText(d), searching on from the position
// after each "&", also inside inserted texts; the line is kept to kLongestLine characters.
std::string fillPlaceholders(std::string line, const InsertTexts& insertText);

}  // namespace course
