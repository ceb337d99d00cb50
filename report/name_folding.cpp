#include "report/name_folding.h"

#include "pc/cp437.h"

namespace report {
namespace {

char32_t smallLetter(char32_t c) {
    if (c >= U'A' && c <= U'Z')
        return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)  // À..Þ but ×
        return c + 0x20;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2)  // Α..Ω
        return c + 0x20;
    switch (c) {
        case 0x178:  // Ÿ
            return 0xFF;
        case 0xB5:  // the micro sign, code page 437's µ, is the Greek small mu
            return 0x3BC;
        case 0x3C2:  // final sigma
            return 0x3C3;
        case 0x1E9E:  // capital sharp s
            return 0xDF;
        default:
            return c;
    }
}

// The UTF-8 bytes of `c` in `out`; their number.
std::size_t encodeUtf8(char32_t c, char* out) {
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (c >> 18));
    out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

// Hands each character of `name` to `take`, folded, as its UTF-8 bytes; false as soon as
// `take` says so.
template <typename Take>
bool eachFolded(std::string_view name, Take take) {
    while (!name.empty()) {
        // ASCII, most of every name, is folded without decoding.
        if (const char c = name.front(); static_cast<unsigned char>(c) < 0x80) {
            const char small = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            name.remove_prefix(1);
            if (!take(std::string_view(&small, 1)))
                return false;
            continue;
        }
        const std::size_t length = pc::utf8CharacterLength(name);
        const std::string_view character = name.substr(0, length);
        name.remove_prefix(length);
        char bytes[4];
        const std::optional<char32_t> c = pc::utf8CodePoint(character);
        if (!take(c ? std::string_view(bytes, encodeUtf8(smallLetter(*c), bytes)) : character))
            return false;
    }
    return true;
}

}  // namespace

std::string foldCase(std::string_view name) {
    std::string folded;
    folded.reserve(name.size());
    eachFolded(name, [&](std::string_view piece) {
        folded += piece;
        return true;
    });
    return folded;
}

bool foldsTo(std::string_view name, std::string_view folded) {
    return eachFolded(name,
                      [&](std::string_view piece) {
                          if (!folded.starts_with(piece))
                              return false;
                          folded.remove_prefix(piece.size());
                          return true;
                      }) &&
           folded.empty();
}

}  // namespace report
