// The page's key events as the PC's key texts: a printable character (the learner's
// keyboard layout decides it, through KeyboardEvent.key), or one of the keys without a
// character that the PC had: Enter, Backspace, Esc, the function keys F1 to F10 and the
// cursor and editing keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace browser {

// The key text of a key press, or nothing for a key the course leaves to the browser:
// a key held with Ctrl, Alt or Meta (the browser's own shortcuts), Tab (it moves the
// focus on, so the course is never a keyboard trap), and keys the PC did not have. A
// character the PC's character set lacks is pc::kNoCharacterKey. `key` is
// KeyboardEvent.key (UTF-8), or one character of text typed into the page.
std::optional<std::string> keyTextOfBrowserKey(std::string_view key, bool withShortcutModifier);

}  // namespace browser
