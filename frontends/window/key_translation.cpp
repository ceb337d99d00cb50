// The table of keys that type no character, and text input cut into characters.
// The scan codes are the keyboard's own (pc/keyboard.h), as BASIC's INKEY$ gives them.
#include "frontends/window/key_translation.h"

#include <algorithm>

#include "pc/cp437.h"
#include "pc/keyboard.h"

namespace window {
namespace {

struct ExtendedKey {
    SDL_Keycode key;
    int scanCode;
};

// The function keys count up from F1's scan code, so F10 is that code plus 9.
constexpr ExtendedKey kExtendedKeys[] = {
    {SDLK_F1, pc::kF1ScanCode},       {SDLK_F2, pc::kF1ScanCode + 1},
    {SDLK_F3, pc::kF1ScanCode + 2},   {SDLK_F4, pc::kF1ScanCode + 3},
    {SDLK_F5, pc::kF1ScanCode + 4},   {SDLK_F6, pc::kF1ScanCode + 5},
    {SDLK_F7, pc::kF1ScanCode + 6},   {SDLK_F8, pc::kF1ScanCode + 7},
    {SDLK_F9, pc::kF1ScanCode + 8},   {SDLK_F10, pc::kF1ScanCode + 9},
    {SDLK_HOME, pc::kHomeScanCode},   {SDLK_UP, pc::kUpScanCode},
    {SDLK_PAGEUP, pc::kPgUpScanCode}, {SDLK_LEFT, pc::kLeftScanCode},
    {SDLK_RIGHT, pc::kRightScanCode}, {SDLK_END, pc::kEndScanCode},
    {SDLK_DOWN, pc::kDownScanCode},   {SDLK_PAGEDOWN, pc::kPgDnScanCode},
    {SDLK_INSERT, pc::kInsScanCode},  {SDLK_DELETE, pc::kDelScanCode},
};

// The keypad's keys with Num Lock off: the same cursor and editing keys.
constexpr ExtendedKey kKeypadKeys[] = {
    {SDLK_KP_7, pc::kHomeScanCode},  {SDLK_KP_8, pc::kUpScanCode},
    {SDLK_KP_9, pc::kPgUpScanCode},  {SDLK_KP_4, pc::kLeftScanCode},
    {SDLK_KP_6, pc::kRightScanCode}, {SDLK_KP_1, pc::kEndScanCode},
    {SDLK_KP_2, pc::kDownScanCode},  {SDLK_KP_3, pc::kPgDnScanCode},
    {SDLK_KP_0, pc::kInsScanCode},   {SDLK_KP_PERIOD, pc::kDelScanCode},
};

}  // namespace

// Only Num Lock is looked at among the modifiers. Alt+Enter gives the Enter key here as well, so a
// caller has to ask windowKeyOf first to keep the window's own keys from the program.
std::optional<std::string> keyTextOfKeyPress(SDL_Keycode key, Uint16 modifiers) {
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return std::string(pc::kEnterKey);
        case SDLK_BACKSPACE:
            return std::string(pc::kBackspaceKey);
        case SDLK_ESCAPE:
            return std::string(pc::kEscKey);
        case SDLK_TAB:
            return std::string(pc::kTabKey);
        default:
            break;
    }
    for (const ExtendedKey& extended : kExtendedKeys) {
        if (extended.key == key)
            return pc::extendedKey(extended.scanCode);
    }
    // With Num Lock on, the keypad's digits and period fall through to nothing, since they then
    // arrive as text input; a key text here as well would type them twice.
    if ((modifiers & KMOD_NUM) == 0) {
        for (const ExtendedKey& extended : kKeypadKeys) {
            if (extended.key == key)
                return pc::extendedKey(extended.scanCode);
        }
    }
    return std::nullopt;
}

std::vector<std::string> keyTextsOfTextInput(std::string_view utf8) {
    std::vector<std::string> keys;
    while (!utf8.empty()) {
        const std::size_t length = pc::utf8CharacterLength(utf8);
        const std::string_view character = utf8.substr(0, length);
        // There are three outcomes: "é" gives its code page 437 byte, "€" is valid UTF-8 but not
        // in that set and gives kNoCharacterKey, and a malformed sequence gives nothing.
        if (std::optional<pc::Cp437Text> key = pc::utf8ToCp437(character))
            keys.push_back(key->bytes());
        else if (pc::utf8CodePoint(character))
            keys.push_back(pc::kNoCharacterKey);
        // Done whatever the outcome, so malformed bytes are passed over and the characters after
        // them still come through. The loop ends only because each length is at least one.
        utf8.remove_prefix(length);
    }
    return keys;
}

WindowKey windowKeyOf(SDL_Keycode key, Uint16 modifiers) {
    // KMOD_ALT covers the left and the right Alt key, and either is enough. Other modifiers are
    // not looked at, so Alt+Shift+M mutes too.
    if ((modifiers & KMOD_ALT) == 0)
        return WindowKey::None;
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return WindowKey::FullScreen;
        case SDLK_m:
            return WindowKey::Mute;
        case SDLK_PLUS:
        case SDLK_EQUALS:  // the plus key without Shift
        case SDLK_KP_PLUS:
            return WindowKey::Bigger;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return WindowKey::Smaller;
        default:
            return WindowKey::None;
    }
}

}  // namespace window
