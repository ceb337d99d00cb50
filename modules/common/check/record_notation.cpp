// Named and numbered codes in course text sources, both ways.
#include "modules/common/check/record_notation.h"

#include <cctype>

#include "pc/cp437.h"

namespace course::check {
namespace {

struct NamedCode {
    std::string_view name;
    unsigned char code;
};

// Colour codes by their source names: c1..c3 select colours 1..3 as code - 128, s0..s3
// select colours 0..3 as code - 228 (the sign-on pages' encoding).
constexpr NamedCode kNamedCodes[] = {
    {"c1", 129}, {"c2", 130}, {"c3", 131}, {"s0", 228}, {"s1", 229}, {"s2", 230}, {"s3", 231},
};

// Gives 0-15 for a digit of either case, or -1. The cast to unsigned char is needed because
// tolower is undefined for negative values.
int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f')
        return lower - 'a' + 10;
    return -1;
}

}  // namespace

std::optional<unsigned char> codeByName(std::string_view name) {
    for (const NamedCode& named : kNamedCodes) {
        if (named.name == name)
            return named.code;
    }
    // Needs exactly two hex digits after the x: "x1A" gives 1 * 16 + 10 = 26, while "x1" and "x1G"
    // are unknown. The names in the table must match in case; the x and its digits need not.
    if (name.size() == 3 && (name[0] == 'x' || name[0] == 'X')) {
        const int high = hexDigit(name[1]);
        const int low = hexDigit(name[2]);
        if (high >= 0 && low >= 0)
            return static_cast<unsigned char>(high * 16 + low);
    }
    return std::nullopt;
}

// Trailing blanks go first, so an all-blank record becomes an empty line.
std::string decompileRecord(std::string_view record) {
    while (!record.empty() && record.back() == ' ')
        record.remove_suffix(1);
    std::string line;
    for (char c : record) {
        const auto code = static_cast<unsigned char>(c);
        bool named = false;
        // Named codes are tried before the character branches, or 129 would be written as its
        // CP437 letter instead of {c1}.
        for (const NamedCode& entry : kNamedCodes) {
            if (entry.code == code) {
                line += "{" + std::string(entry.name) + "}";
                named = true;
            }
        }
        if (named)
            continue;
        // A single brace would read as the start or end of a code.
        if (c == '{' || c == '}') {
            line += std::string(2, c);
        } else if (code < 32 || code == 127 || code == 255) {
            // The high four bits give the first digit and the low four the second: byte 26 becomes
            // {x1A}.
            constexpr char kHex[] = "0123456789ABCDEF";
            line += std::string("{x") + kHex[code >> 4] + kHex[code & 15] + "}";
        } else {
            line += pc::cp437ToUtf8(pc::Cp437Text::ofCode(code));
        }
    }
    // A leading "@" is doubled so that the line compiles back to the same record. Elsewhere in the
    // line it stays single.
    if (line.starts_with("@"))
        line.insert(0, "@");
    return line;
}

}  // namespace course::check
