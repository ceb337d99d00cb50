// The emulated PC's keyboard: the BIOS type-ahead buffer of 15 keys, and BASIC's soft
// function keys, which type a text of their own until a program clears them.
// Keys are texts exactly as BASIC's INKEY$ gives them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

// Key texts of the ordinary keys that have no printable character.
inline constexpr std::string_view kEnterKey = "\r";
inline constexpr std::string_view kBackspaceKey = "\b";
inline constexpr std::string_view kEscKey = "\x1b";
inline constexpr std::string_view kTabKey = "\t";

// Scan codes of the keys that type a two-character text: code 0, then the scan code.
inline constexpr int kF1ScanCode = 59;  // F1..F10 are 59..68
inline constexpr int kHomeScanCode = 71;
inline constexpr int kUpScanCode = 72;
inline constexpr int kPgUpScanCode = 73;
inline constexpr int kLeftScanCode = 75;
inline constexpr int kRightScanCode = 77;
inline constexpr int kEndScanCode = 79;
inline constexpr int kDownScanCode = 80;
inline constexpr int kPgDnScanCode = 81;
inline constexpr int kInsScanCode = 82;
inline constexpr int kDelScanCode = 83;

inline constexpr int kFunctionKeyCount = 10;

// The two-character text of a function, cursor or editing key.
std::string extendedKey(int scanCode);
// What a key gives that stands for a character the PC's character set lacks (a window's
// text input of €, say): an extended key of scan code 0, which no key of the PC sends and
// no program takes, so the sign-in form beeps at it as at any other key it refuses.
inline const std::string kNoCharacterKey = std::string(2, '\0');
// The text of function key n (1..10) as the keyboard itself sends it.
std::string functionKey(int n);

// The key text of a key named as key scripts and the console script name it
// ("Enter", "F1", "PgDn", ...; case does not matter), or nothing for an unknown name.
std::optional<std::string> namedKey(std::string_view name);
// All the names namedKey knows, for error messages.
std::string keyNames();

class Keyboard {
  public:
    // The BIOS buffer holds 15 keys; a key typed into a full buffer is lost.
    static constexpr std::size_t kCapacity = 15;

    Keyboard();

    // Types one key (one character, or code 0 and a scan code). Returns false when the
    // buffer was full and the key was dropped.
    bool press(std::string_view keyText);

    // The next key for the program, or nothing when none is waiting. A soft function
    // key gives its text one character at a time, as BASIC expands it when it is read.
    std::optional<std::string> take();

    // How many keys programs have taken so far (a soft key's text counts once).
    std::uint64_t keysTaken() const { return keysTaken_; }

    bool keyWaiting() const { return !pending_.empty() || !buffer_.empty(); }
    // Keys in the BIOS buffer (a soft key being expanded no longer counts).
    std::size_t buffered() const { return buffer_.size(); }

    // From now on function key n (1..10) types its two-character code.
    void clearFunctionKey(int n);
    const std::string& functionKeyText(int n) const;

  private:
    std::deque<std::string> buffer_;
    // What is left of a soft function key's text being read.
    std::string pending_;
    std::array<std::string, kFunctionKeyCount> softKeys_;
    std::uint64_t keysTaken_ = 0;
};

}  // namespace pc
