// The raw screen dump that tests and tools compare. Graphics screen: 64000 bytes, rows of
// 320 pixels top to bottom, one byte a pixel holding its colour number 0..3. Text screen:
// for each of the 25 rows, for each of its 40 or 80 columns, the character code and then
// the attribute byte (2000 or 4000 bytes).
#pragma once

#include <cstdint>
#include <vector>

#include "pc/adapter.h"

namespace pc {

std::vector<std::uint8_t> screenDump(const Adapter& adapter);

}  // namespace pc
