// What the keys do while the framework waits, said to the front end through the console
// (pc::Console::setKeyHint): the window shows it in its title, beside the screen.
#pragma once

#include <string>
#include <string_view>

#include "framework/console_fwd.h"

namespace course {

// Says `hint` for as long as it lives, then puts back what was said before it.
class KeyHint {
  public:
    KeyHint(pc::Console& console, std::string hint);
    ~KeyHint();
    KeyHint(const KeyHint&) = delete;
    KeyHint& operator=(const KeyHint&) = delete;

  private:
    pc::Console& console_;
    std::string before_;
};

// "A, B, C or D": the choices of a hint, in order.
std::string choiceList(std::string_view choices);

}  // namespace course
