// Fitting one line of a framed text page: placeholders & and a digit filled in, the carry
// from the line before put in front, and the line broken so that it fits the page.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "framework/course_state.h"

namespace course {

using InsertTexts = decltype(CourseState::insertText);

// A page line as the page writes it. Each element is a character of code page 437 (0 to
// 255), or kColourCode plus a colour: a colour code that the course text itself held.
// Colour codes are told apart when the record is read, before any placeholder is filled
// in, so a text filled in (a learner's name with é, or with σ, whose byte 229 the record
// would read as colour 1) is always shown as it stands and never changes the colour.
using PageText = std::u16string;
inline constexpr char16_t kColourCode = 0x100;
// The bytes of course text that are colour codes: 228 to 231 give the colours 0 to 3.
inline constexpr unsigned char kFirstColourByte = 228;
inline constexpr unsigned char kLastColourByte = 231;

// A course text record as a page line: bytes 228 to 231 are colour codes, every other
// byte (those above 128 included) a character.
PageText pageTextOfRecord(std::string_view record);
// A text that is shown as it stands, every byte a character.
PageText literalPageText(std::string_view text);
bool isColourCode(char16_t c);
// The colour a colour code selects.
int colourOf(char16_t colourCode);
// The line as bytes of course text (a colour code as its byte), for messages and tests.
std::string recordBytesOf(const PageText& line);

// The longest text the original's strings could hold; a line never grows past it.
inline constexpr std::size_t kLongestLine = 255;
// A fitted line keeps at most this many characters, marker columns 1 and 2 included.
inline constexpr std::size_t kWrapWidth = 36;

struct FittedLine {
    PageText line;              // what the page writes from its third character
    PageText carry;             // what goes in front of the next record's third character
    bool paragraphGap = false;  // a blank record took the carry: one empty row follows
};

// A line breaks at a blank or at a colour code, which the wrap treats alike; `c` is a byte
// of course text, so 228 to 231 are the colour codes.
bool isWrapBreak(char c);

// Fits `record` (as read) with `carry` left by the line before.
FittedLine fitLine(std::string_view record, const PageText& carry, const InsertTexts& insertText);

// Replaces every & followed by a digit d by insertText(d), searching on from the position
// after each "&", also inside inserted texts; the line is kept to kLongestLine characters.
PageText fillPlaceholders(PageText line, const InsertTexts& insertText);

}  // namespace course
