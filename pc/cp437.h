// Code page 437, the PC's character set, to Unicode and back: the one place where a
// code page text (pc/cp437_text.h) and a UTF-8 text turn into each other. Codes 1..31 and
// 127 map to the graphic forms the screen shows (smileys, arrows, the house), so every
// byte 0..255 has its own code point and a text survives the round trip unchanged.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "pc/cp437_text.h"

namespace pc {

// The code point the screen shows for a code page 437 byte (0 maps to U+0000).
char32_t cp437ToUnicode(unsigned char code);

// The code page 437 byte for a code point, or nothing if the character set lacks it.
std::optional<unsigned char> unicodeToCp437(char32_t codePoint);

// A code page text as UTF-8.
std::string cp437ToUtf8(Cp437View text);

// A UTF-8 text as code page 437 bytes; nothing if the text is not valid UTF-8 or holds a
// character outside code page 437.
std::optional<Cp437Text> utf8ToCp437(std::string_view text);

// The code point of a text that is one well-formed UTF-8 character (no more, no less),
// or nothing.
std::optional<char32_t> utf8CodePoint(std::string_view character);

// The bytes of the first UTF-8 character of a non-empty text, judged by its lead byte: 1
// for a stray byte, never more than the text holds. Lets a caller take a text apart one
// character at a time and name the one that does not convert.
std::size_t utf8CharacterLength(std::string_view text);

}  // namespace pc
