// The editing keys, compared with the texts the keyboard gives for them.
#include "framework/keys.h"

#include "pc/keyboard.h"

namespace course {

bool isEnterKey(std::string_view key) {
    return key == pc::kEnterKey;
}

bool isBackspaceKey(std::string_view key) {
    return key == pc::kBackspaceKey;
}

}  // namespace course
