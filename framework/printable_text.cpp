// Escaping control characters and broken UTF-8 for printing.
#include "framework/printable_text.h"

#include <cstdio>
#include <optional>

#include "pc/cp437.h"

namespace course {
namespace {

// Copies text through one character at a time, keeping what a terminal can print and writing the
// rest as escapes. Non-ASCII input is decoded first, so that broken bytes and control codes can be
// told from ordinary characters. printableLines splits at line feeds before calling printable,
// which would escape them as well.
constexpr unsigned char kDelete = 0x7F;
constexpr char32_t kFirstC1 = 0x80;
constexpr char32_t kLastC1 = 0x9F;

void appendEscape(std::string& out, const char* format, unsigned value) {
    char escape[8];
    std::snprintf(escape, sizeof escape, format, value);
    out += escape;
}

}  // namespace

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto lead = static_cast<unsigned char>(text[0]);
        // Plain ASCII, most of what is printed, needs no decoding.
        if (lead >= 0x20 && lead < kDelete) {
            out += text[0];
            text.remove_prefix(1);
            continue;
        }
        const std::string_view character = text.substr(0, pc::utf8CharacterLength(text));
        const std::optional<char32_t> code = pc::utf8CodePoint(character);
        if (!code) {
            // A broken sequence: its lead byte is escaped, and what follows is read anew.
            appendEscape(out, "\\x%02x", lead);
            text.remove_prefix(1);
            continue;
        }
        // From here on a code below 0x80 is a single byte equal to lead.
        text.remove_prefix(character.size());
        if (*code < 0x20 || *code == kDelete)
            appendEscape(out, "\\x%02x", lead);
        else if (*code >= kFirstC1 && *code <= kLastC1)
            appendEscape(out, "\\u%04x", static_cast<unsigned>(*code));
        else
            out += character;
    }
    return out;
}

std::string printableLines(std::string_view text) {
    std::string out;
    // A start equal to the size is allowed: "a\n" gives one last empty line, and the final line
    // feed is kept.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = text.find('\n', start);
        out += printable(text.substr(start, end == text.npos ? text.npos : end - start));
        if (end == text.npos)
            break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace course
