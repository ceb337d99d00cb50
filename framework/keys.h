// The editing keys as the modules test them; the emulated keyboard names their texts, and
// this is the modules' one way to ask for them.
#pragma once

#include <string_view>

namespace course {

bool isEnterKey(std::string_view key);
bool isBackspaceKey(std::string_view key);

}  // namespace course
