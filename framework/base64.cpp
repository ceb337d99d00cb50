// Base64 encoding and a strict decoder: only the standard alphabet, padding to whole
// quads, and no stray bits in the last character, so every text decodes one way.
#include "framework/base64.h"

#include <array>

namespace course {
namespace {

// Converts between bytes and base64 text by packing three bytes, or four characters, into one
// 24-bit group. A character's position in this table is its 6-bit value, so encoder and decoder
// share it and its order must not change.
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(char c) {
    const std::size_t at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string base64Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            // Missing bytes of a short last group are filled with zero bits, which the decoder
            // insists on.
            group = (group << 8) | (k < n ? bytes[i + k] : 0);
        }
        for (std::size_t k = 0; k < 4; ++k) {
            // n bytes need n + 1 characters and the rest is padding: the single byte 77 gives the
            // values 19 and 16, hence "TQ==".
            text += k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 63] : '=';
        }
    }
    return text;
}

// Empty text decodes to an empty vector, not to nothing.
std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        std::size_t padding = 0;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // An "=" anywhere else falls through to sextet, which gives -1, and the text is
            // refused.
            if (c == '=' && last && k >= 2) {
                ++padding;
                group <<= 6;
                continue;
            }
            const int value = sextet(c);
            // The padding test refuses a letter after an "=", as in "TQ=A".
            if (value < 0 || padding > 0)
                return std::nullopt;
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        const std::size_t n = 3 - padding;
        // Bits below the decoded bytes must be zero. "TR==" leaves 0x1000 in the low 16 bits and
        // is refused, since "TQ==" already stands for that byte.
        if ((group & ((1u << (8 * padding)) - 1)) != 0)
            return std::nullopt;
        for (std::size_t k = 0; k < n; ++k) {
            bytes.push_back(static_cast<std::uint8_t>((group >> (16 - 8 * k)) & 0xFF));
        }
    }
    return bytes;
}

}  // namespace course
