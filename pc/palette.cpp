// CGA's documented colour values and the two palettes of its 320x200 graphics mode.
// Colour 6 is brown (AA5500), as the CGA monitor shows it, not dark yellow.
#include "pc/palette.h"

namespace pc {

const std::array<Rgb, 16> kTextColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

std::array<int, 3> paletteColourNumbers(int palette, bool highIntensity) {
    // The colour-select register's intensity bit adds 8 to each of the three colours.
    const int intensity = highIntensity ? 8 : 0;
    if (palette == 0)
        return {2 + intensity, 4 + intensity, 6 + intensity};
    return {3 + intensity, 5 + intensity, 7 + intensity};
}

std::array<int, 4> graphicsColourNumbers(int background, int palette, bool highIntensity) {
    const auto colours = paletteColourNumbers(palette, highIntensity);
    return {background & 15, colours[0], colours[1], colours[2]};
}

}  // namespace pc
