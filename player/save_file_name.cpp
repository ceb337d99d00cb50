/*
 * Builds a save file's name from the learner's full name, walking its code page 437 bytes one at a
 * time. Both builders lower A to Z first, turn blanks into '-' and write what they don't keep as
 * %XX codes. The current form keeps more characters and codes the UTF-8 bytes, the earlier one
 * codes the raw byte.
 */
#include "player/save_file_name.h"

#include <cstdio>

#include "pc/cp437.h"

namespace player {
namespace {

constexpr const char* kSaveSuffix = ".save.json";

char lowerAsciiLetter(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Capitals fail this test, so the byte has to go through lowerAsciiLetter first.
bool isAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The letters beyond ASCII that code page 437 holds: Latin-1's (ª, µ, º, À to ÿ but × and
// ÷), ƒ, and the Greek ones.
bool isLetterBeyondAscii(char32_t c) {
    return (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7) || c == 0xAA || c == 0xB5 ||
           c == 0xBA || c == 0x192 || (c >= 0x391 && c <= 0x3C9);
}

// Neither builder keeps '%' or '-' as it is, so a '%' in a name always starts a code and a '-'
// always stands for a blank.
void appendCodes(std::string& name, const std::string& bytes) {
    for (const char byte : bytes) {
        char code[4];
        // Without the cast a negative char would print as FFFFFFC3 and be cut to "%FF".
        std::snprintf(code, sizeof code, "%%%02X", static_cast<unsigned char>(byte));
        name += code;
    }
}

}  // namespace

std::string saveFileName(const Learner& learner) {
    std::string name;
    const pc::Cp437Text fullName = learner.fullName();
    for (const char byte : fullName.bytes()) {
        const char c = lowerAsciiLetter(byte);
        const std::string utf8 =
            pc::cp437ToUtf8(pc::Cp437Text::ofCode(static_cast<unsigned char>(c)));
        // Every byte adds to the name, so it is empty only at the first one: ".ann" gives
        // "%2Eann", "a.b" stays.
        const bool leadingDot = c == '.' && name.empty();
        if (isAsciiLetterOrDigit(c) || ((c == '.' || c == '_' || c == '\'') && !leadingDot) ||
            isLetterBeyondAscii(pc::cp437ToUnicode(static_cast<unsigned char>(c))))
            name += utf8;
        else if (c == ' ')
            name += '-';
        else
            appendCodes(name, utf8);
    }
    return name + kSaveSuffix;
}

// A '.' is coded here wherever it stands: "a.b" gives "a%2Eb.save.json".
std::string earlierSaveFileName(const Learner& learner) {
    std::string name;
    const pc::Cp437Text fullName = learner.fullName();
    for (const char byte : fullName.bytes()) {
        const char c = lowerAsciiLetter(byte);
        if (isAsciiLetterOrDigit(c))
            name += c;
        else if (c == ' ')
            name += '-';
        else
            appendCodes(name, std::string(1, c));
    }
    return name + kSaveSuffix;
}

}  // namespace player
