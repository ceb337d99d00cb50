// The colours of the colour graphics adapter as a monitor shows them: the 16 text colours
// and the two four-colour palettes of the 320x200 graphics screen.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

// 0xRRGGBB
using Rgb = std::uint32_t;

// CGA's 16 colours: 0 black, 1 blue, ... 6 brown, 7 light grey, 8 dark grey, ... 15 white.
extern const std::array<Rgb, 16> kTextColours;

// The 16-colour numbers of graphics colours 1..3 in a palette (0 or 1), in normal or high
// intensity: palette 0 is green, red, brown; palette 1 cyan, magenta, light grey.
std::array<int, 3> paletteColourNumbers(int palette, bool highIntensity);

// The four 16-colour numbers of graphics colours 0..3: the background, then the palette.
std::array<int, 4> graphicsColourNumbers(int background, int palette, bool highIntensity);

}  // namespace pc
