// The keyboard buffer, the soft function keys and the table of named keys.
// The soft key texts are GW-BASIC's own defaults; "\r" stands for its Enter arrow.
#include "pc/keyboard.h"

#include <algorithm>
#include <utility>

#include "pc/text_compare.h"

namespace pc {
namespace {

// Holds typed keys as short texts in a bounded queue and gives them out in order, expanding a soft
// function key only when a program reads it. press() appends to buffer_; take() first empties
// pending_, the rest of a soft text already begun, so later keys cannot slip in between its
// characters. Clearing a function key empties its soft text, and its two-character code then
// passes through unchanged. The table of named keys stands apart from this state and serves
// namedKey() and keyNames().
constexpr std::array<std::string_view, kFunctionKeyCount> kDefaultSoftKeys = {
    "LIST ",        "RUN\r",  "LOAD\"",  "SAVE\"", "CONT\r",
    ",\"LPT1:\"\r", "TRON\r", "TROFF\r", "KEY ",   "SCREEN 0,0,0\r",
};

struct NamedKey {
    std::string_view name;
    std::string_view text;  // ordinary keys
    int scanCode;           // extended keys, when text is empty
};

constexpr NamedKey kNamedKeys[] = {
    {"Enter", kEnterKey, 0},
    {"Backspace", kBackspaceKey, 0},
    {"Esc", kEscKey, 0},
    {"Space", " ", 0},
    {"Tab", kTabKey, 0},
    {"F1", "", kF1ScanCode},
    {"F2", "", 60},
    {"F3", "", 61},
    {"F4", "", 62},
    {"F5", "", 63},
    {"F6", "", 64},
    {"F7", "", 65},
    {"F8", "", 66},
    {"F9", "", 67},
    {"F10", "", 68},
    {"Up", "", kUpScanCode},
    {"Down", "", kDownScanCode},
    {"Left", "", kLeftScanCode},
    {"Right", "", kRightScanCode},
    {"Home", "", kHomeScanCode},
    {"End", "", kEndScanCode},
    {"PgUp", "", kPgUpScanCode},
    {"PgDn", "", kPgDnScanCode},
    {"Ins", "", kInsScanCode},
    {"Del", "", kDelScanCode},
};

// The function key (1..10) a key text stands for, or 0.
int functionKeyNumber(std::string_view keyText) {
    if (keyText.size() != 2 || keyText[0] != '\0')
        return 0;
    // Through unsigned char, a code above 127 stays positive where char is signed.
    const int scanCode = static_cast<unsigned char>(keyText[1]);
    if (scanCode < kF1ScanCode || scanCode >= kF1ScanCode + kFunctionKeyCount)
        return 0;
    // Scan code 59 gives 1 and 68 gives 10; take() subtracts 1 again to index softKeys_.
    return scanCode - kF1ScanCode + 1;
}

}  // namespace

std::string extendedKey(int scanCode) {
    // The braces build exactly two characters; a C string would end at the leading zero.
    return std::string{'\0', static_cast<char>(scanCode)};
}

std::string functionKey(int n) {
    return extendedKey(kF1ScanCode + n - 1);
}

std::optional<std::string> namedKey(std::string_view name) {
    for (const NamedKey& key : kNamedKeys) {
        if (!sameIgnoringCase(key.name, name))
            continue;
        if (!key.text.empty())
            return std::string(key.text);
        return extendedKey(key.scanCode);
    }
    return std::nullopt;
}

std::string keyNames() {
    std::string names;
    for (const NamedKey& key : kNamedKeys) {
        if (!names.empty())
            names += ", ";
        names += key.name;
    }
    return names;
}

Keyboard::Keyboard() {
    std::copy(kDefaultSoftKeys.begin(), kDefaultSoftKeys.end(), softKeys_.begin());
}

bool Keyboard::press(std::string_view keyText) {
    if (buffer_.size() >= kCapacity)
        return false;
    buffer_.emplace_back(keyText);
    return true;
}

std::optional<std::string> Keyboard::take() {
    if (pending_.empty()) {
        if (buffer_.empty())
            return std::nullopt;
        ++keysTaken_;
        std::string key = std::move(buffer_.front());
        buffer_.pop_front();
        const int n = functionKeyNumber(key);
        // The test for an empty soft text also guarantees that pending_ has a front character
        // below.
        if (n == 0 || softKeys_[n - 1].empty())
            return key;
        // F2 by default yields "R", "U", "N" and "\r" over four calls, the first of them this one.
        pending_ = softKeys_[n - 1];
    }
    std::string character(1, pending_.front());
    pending_.erase(0, 1);
    return character;
}

void Keyboard::clearFunctionKey(int n) {
    // at() throws std::out_of_range for n outside 1..10. A text already moving through pending_ is
    // still typed to its end.
    softKeys_.at(n - 1).clear();
}

const std::string& Keyboard::functionKeyText(int n) const {
    return softKeys_.at(n - 1);
}

}  // namespace pc
