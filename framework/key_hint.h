// What the keys do while the framework waits, said to the front end through the console
// (pc::Console::setKeyHint): the window shows it in its title, the browser's page under
// the screen and as a row of key buttons.
#pragma once

#include <string>
#include <string_view>

#include "framework/console_fwd.h"

namespace course {

// What the keys do during one wait: the words the learner reads ("Space: go on"), the keys
// that do something there (one character each, as pollKey gives them: ' ' the space bar,
// '\r' Enter, '\b' Backspace), and whether the learner types text there (a name, an
// answer's letters).
struct WaitKeys {
    std::string hint;
    std::string keys;
    bool typing = false;
    bool operator==(const WaitKeys&) const = default;
};

// Says `keys` for as long as it lives, then puts back what was said before it.
class KeyHint {
  public:
    KeyHint(pc::Console& console, WaitKeys keys);
    ~KeyHint();
    KeyHint(const KeyHint&) = delete;
    KeyHint& operator=(const KeyHint&) = delete;

  private:
    pc::Console& console_;
    WaitKeys before_;
};

// "A, B, C or D": the choices of a hint, in order.
std::string choiceList(std::string_view choices);

// The Enter and Backspace keys as WaitKeys::keys lists them.
inline constexpr std::string_view kEnterAndBackspace = "\r\b";

}  // namespace course
