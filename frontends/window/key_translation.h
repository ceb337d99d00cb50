// SDL's keyboard events as the PC's key texts. Printable characters come from text input,
// so the learner's keyboard layout decides them; the keys without a character come from
// key presses: Enter, Backspace, Esc and Tab, and the function, cursor and editing keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>

namespace window {

// The key text of a key press, or nothing for a key that types through text input or
// that the PC's keyboard did not have.
std::optional<std::string> keyTextOfKeyPress(SDL_Keycode key, Uint16 modifiers);

// The key texts of a text input: one a character, code page 437 bytes; a character the
// PC's character set lacks is pc::kNoCharacterKey, and bytes that are not UTF-8 are left
// out.
std::vector<std::string> keyTextsOfTextInput(std::string_view utf8);

// The window's own keys, which never reach the course: Alt+Enter between a window and the
// full screen, Alt+M sound off and on, Alt+Plus and Alt+Minus a bigger or smaller window.
enum class WindowKey { None, FullScreen, Mute, Bigger, Smaller };
WindowKey windowKeyOf(SDL_Keycode key, Uint16 modifiers);

}  // namespace window
