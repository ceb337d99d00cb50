// SDL's key events as the PC's key texts: the keys without a character from key presses,
// characters from text input through code page 437, Alt+Enter kept for the window.
#include <gtest/gtest.h>

#include "frontends/window/key_translation.h"
#include "pc/keyboard.h"

namespace {

using window::keyTextOfKeyPress;
using window::keyTextsOfTextInput;

TEST(KeyTranslationTest, KeysWithoutACharacterTypeTheirKeyTexts) {
    struct Case {
        SDL_Keycode key;
        Uint16 modifiers;
        std::string expected;
    };
    const Case cases[] = {
        {SDLK_RETURN, KMOD_NONE, "\r"},
        {SDLK_KP_ENTER, KMOD_NONE, "\r"},
        {SDLK_BACKSPACE, KMOD_NONE, "\b"},
        {SDLK_ESCAPE, KMOD_NONE, "\x1b"},
        {SDLK_TAB, KMOD_NONE, "\t"},
        {SDLK_F1, KMOD_NONE, pc::functionKey(1)},
        {SDLK_F10, KMOD_NONE, pc::functionKey(10)},
        {SDLK_UP, KMOD_NONE, pc::extendedKey(pc::kUpScanCode)},
        {SDLK_PAGEDOWN, KMOD_NONE, pc::extendedKey(pc::kPgDnScanCode)},
        {SDLK_DELETE, KMOD_NONE, pc::extendedKey(pc::kDelScanCode)},
        {SDLK_KP_8, KMOD_NONE, pc::extendedKey(pc::kUpScanCode)},  // Num Lock off
        {SDLK_KP_PERIOD, KMOD_NONE, pc::extendedKey(pc::kDelScanCode)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyTextOfKeyPress(c.key, c.modifiers), c.expected) << SDL_GetKeyName(c.key);
    }
}

TEST(KeyTranslationTest, KeysThatTypeThroughTextInputGiveNothingOnThePress) {
    for (SDL_Keycode key : {SDLK_a, SDLK_SPACE, SDLK_1, SDLK_LSHIFT, SDLK_F11}) {
        EXPECT_EQ(keyTextOfKeyPress(key, KMOD_NONE), std::nullopt) << SDL_GetKeyName(key);
    }
    // With Num Lock on the keypad types its digits through text input.
    EXPECT_EQ(keyTextOfKeyPress(SDLK_KP_8, KMOD_NUM), std::nullopt);
}

TEST(KeyTranslationTest, TextInputGivesCodePage437CharactersAndAKeyForTheRest) {
    using Keys = std::vector<std::string>;
    const std::string none = pc::kNoCharacterKey;
    EXPECT_EQ(keyTextsOfTextInput("q"), Keys{"q"});
    EXPECT_EQ(keyTextsOfTextInput("Ab "), (Keys{"A", "b", " "}));
    EXPECT_EQ(keyTextsOfTextInput("\xC3\xA9"), Keys{"\x82"});    // é
    EXPECT_EQ(keyTextsOfTextInput("\xC3\x9F"), Keys{"\xE1"});    // ß
    EXPECT_EQ(keyTextsOfTextInput("\xE2\x82\xAC"), Keys{none});  // € is not in code page 437
    EXPECT_EQ(keyTextsOfTextInput("a\xE2\x82\xAC"
                                  "b"),
              (Keys{"a", none, "b"}));
    EXPECT_EQ(keyTextsOfTextInput("\xE2"), Keys{});                // a torn sequence
    EXPECT_EQ(keyTextsOfTextInput("\xF8\xC3\xA9"), Keys{"\x82"});  // a stray byte, then é
}

TEST(KeyTranslationTest, TheWindowsOwnKeysNeedAlt) {
    using window::WindowKey;
    struct Case {
        SDL_Keycode key;
        Uint16 modifiers;
        WindowKey expected;
    };
    const Case cases[] = {
        {SDLK_RETURN, KMOD_LALT, WindowKey::FullScreen},
        {SDLK_KP_ENTER, KMOD_RALT, WindowKey::FullScreen},
        {SDLK_m, KMOD_LALT, WindowKey::Mute},
        {SDLK_EQUALS, KMOD_LALT, WindowKey::Bigger},
        {SDLK_PLUS, KMOD_LALT | KMOD_LSHIFT, WindowKey::Bigger},
        {SDLK_KP_PLUS, KMOD_RALT, WindowKey::Bigger},
        {SDLK_MINUS, KMOD_LALT, WindowKey::Smaller},
        {SDLK_KP_MINUS, KMOD_LALT, WindowKey::Smaller},
        // Without Alt they are the course's keys.
        {SDLK_RETURN, KMOD_NONE, WindowKey::None},
        {SDLK_m, KMOD_LSHIFT, WindowKey::None},
        {SDLK_MINUS, KMOD_NONE, WindowKey::None},
        {SDLK_a, KMOD_LALT, WindowKey::None},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(window::windowKeyOf(test.key, test.modifiers), test.expected)
            << SDL_GetKeyName(test.key) << " with modifiers " << test.modifiers;
    }
}

}  // namespace
