// The names are those of the UI Events KeyboardEvent.key values.
#include "frontends/browser/browser_keys.h"

#include "pc/cp437.h"
#include "pc/keyboard.h"

namespace browser {
namespace {

// Turns one KeyboardEvent.key value into a key text, or into nothing so that the key stays with
// the browser. Shortcuts drop out first, then Enter, Backspace and Escape are matched, then the
// table of scan codes, and what remains counts only as a single character.
struct NamedKey {
    std::string_view name;
    int scanCode;
};

// Names match exactly, case included. The function keys' codes run on from F1, so F10 is
// kF1ScanCode + 9.
constexpr NamedKey kExtendedKeys[] = {
    {"F1", pc::kF1ScanCode},
    {"F2", pc::kF1ScanCode + 1},
    {"F3", pc::kF1ScanCode + 2},
    {"F4", pc::kF1ScanCode + 3},
    {"F5", pc::kF1ScanCode + 4},
    {"F6", pc::kF1ScanCode + 5},
    {"F7", pc::kF1ScanCode + 6},
    {"F8", pc::kF1ScanCode + 7},
    {"F9", pc::kF1ScanCode + 8},
    {"F10", pc::kF1ScanCode + 9},
    {"Home", pc::kHomeScanCode},
    {"ArrowUp", pc::kUpScanCode},
    {"PageUp", pc::kPgUpScanCode},
    {"ArrowLeft", pc::kLeftScanCode},
    {"ArrowRight", pc::kRightScanCode},
    {"End", pc::kEndScanCode},
    {"ArrowDown", pc::kDownScanCode},
    {"PageDown", pc::kPgDnScanCode},
    {"Insert", pc::kInsScanCode},
    {"Delete", pc::kDelScanCode},
};

}  // namespace

std::optional<std::string> keyTextOfBrowserKey(std::string_view key, bool withShortcutModifier) {
    if (withShortcutModifier || key.empty())
        return std::nullopt;
    if (key == "Enter")
        return std::string(pc::kEnterKey);
    if (key == "Backspace")
        return std::string(pc::kBackspaceKey);
    if (key == "Escape")
        return std::string(pc::kEscKey);
    for (const NamedKey& named : kExtendedKeys) {
        if (named.name == key)
            return pc::extendedKey(named.scanCode);
    }
    // A named key ("Shift", "Tab", "Dead", "F11") is longer than its first character.
    if (pc::utf8CharacterLength(key) != key.size())
        return std::nullopt;
    // A character the PC lacks is taken all the same, so the course refuses it as it
    // refuses any key it cannot use.
    const std::optional<pc::Cp437Text> character = pc::utf8ToCp437(key);
    return character ? character->bytes() : pc::kNoCharacterKey;
}

}  // namespace browser
