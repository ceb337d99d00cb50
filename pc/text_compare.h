// Comparing names and words as the PC's keyboard reads them: letters in either case.
#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

namespace pc {

// Whether two texts are the same but for the case of their letters.
inline bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace pc
