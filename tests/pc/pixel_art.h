// Test helpers: a region of the graphics screen as a picture of colour digits, '.' for
// colour 0, one string per row, so that expected drawings can be written as ASCII art.
#pragma once

#include <string>
#include <vector>

#include "pc/adapter.h"

namespace pc::testing {

inline std::vector<std::string> pixelArt(const Adapter& adapter, int x0, int y0, int width,
                                         int height) {
    std::vector<std::string> rows;
    for (int y = y0; y < y0 + height; ++y) {
        std::string row;
        for (int x = x0; x < x0 + width; ++x) {
            const int colour = adapter.pixelAt(x, y);
            row += colour == 0 ? '.' : static_cast<char>('0' + colour);
        }
        rows.push_back(row);
    }
    return rows;
}

// An adapter on the graphics screen, all pixels colour 0.
inline Adapter graphicsAdapter() {
    Adapter adapter;
    adapter.enterMode(kGraphicsMode, 40);
    return adapter;
}

inline int countPixels(const Adapter& adapter, int colour) {
    int count = 0;
    for (const auto pixel : adapter.pixels())
        count += pixel == colour;
    return count;
}

}  // namespace pc::testing
