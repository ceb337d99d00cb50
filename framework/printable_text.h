// Text from a file or an argument made safe to print on a terminal: every message and
// table the program prints passes what it quotes through here, so a name or a path can
// never move the cursor, retitle the window or clear the screen.
#pragma once

#include <string>
#include <string_view>

namespace course {

// `text` (UTF-8) with each control character written as an escape: C0 codes and DEL as
// \xNN, the C1 codes U+0080..U+009F as \uNNNN, and every byte that is not part of a
// well-formed UTF-8 character as \xNN. Everything else, backslashes included, is kept.
std::string printable(std::string_view text);

// The same for a message of several lines: its line ends stay, each line is made
// printable.
std::string printableLines(std::string_view text);

}  // namespace course
