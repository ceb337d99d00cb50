// Reads the screen back as text: the cells of the text screen, or the glyphs found in the
// cells of the graphics screen.
#include "pc/screen_text.h"

#include <array>
#include <cstdint>
#include <unordered_map>

#include "pc/cp437.h"
#include "pc/font.h"

namespace pc {
namespace {

std::uint64_t glyphKey(const Glyph& rows) {
    std::uint64_t key = 0;
    for (const std::uint8_t row : rows)
        key = (key << 8) | row;
    return key;
}

// Glyph pattern -> code. Where glyphs are identical (the blanks 0, 32 and 255), the
// printable character wins: it is entered first.
const std::unordered_map<std::uint64_t, unsigned char>& codesByGlyph() {
    static const auto table = [] {
        std::unordered_map<std::uint64_t, unsigned char> codes;
        auto enter = [&codes](int first, int last) {
            for (int code = first; code <= last; ++code) {
                codes.emplace(glyphKey(glyph(static_cast<std::uint8_t>(code))),
                              static_cast<unsigned char>(code));
            }
        };
        enter(32, 126);
        enter(128, 254);
        enter(1, 31);
        enter(127, 127);
        enter(0, 0);
        enter(255, 255);
        return codes;
    }();
    return table;
}

std::string trimmedLine(const std::string& line) {
    const auto end = line.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

}  // namespace

std::optional<unsigned char> recogniseCell(const Adapter& adapter, int row, int column) {
    Glyph pattern{};
    int ink = 0;
    for (int line = 0; line < kGlyphSize; ++line) {
        const int y = row * kGlyphSize + line;
        for (int bit = 0; bit < kGlyphSize; ++bit) {
            const int colour = adapter.pixelAt(column * kGlyphSize + bit, y);
            if (colour == 0)
                continue;
            if (ink != 0 && colour != ink)
                return std::nullopt;
            ink = colour;
            pattern[line] |= static_cast<std::uint8_t>(0x80 >> bit);
        }
    }
    if (ink == 0)
        return ' ';
    // A cell all of one colour is a filled area, not text (though it looks like 219).
    if (glyphKey(pattern) == ~std::uint64_t{0})
        return std::nullopt;
    const auto& codes = codesByGlyph();
    const auto found = codes.find(glyphKey(pattern));
    if (found == codes.end())
        return std::nullopt;
    return found->second;
}

std::vector<std::string> screenText(const Adapter& adapter) {
    std::vector<std::string> lines;
    lines.reserve(kTextRows);
    for (int row = 0; row < kTextRows; ++row) {
        std::string line;
        for (int column = 0; column < adapter.columns(); ++column) {
            unsigned char code = ' ';
            if (adapter.isGraphics()) {
                code = recogniseCell(adapter, row, column).value_or(' ');
            } else {
                code = adapter.cell(row, column).character;
            }
            line += static_cast<char>(code == 0 ? ' ' : code);
        }
        lines.push_back(cp437ToUtf8(Cp437View::ofBytes(trimmedLine(line))));
    }
    return lines;
}

}  // namespace pc
