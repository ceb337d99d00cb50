// The text a learner sees on the screen, as 25 UTF-8 lines with trailing blanks removed.
// On the graphics screen each 8x8 cell is read back by matching it against the font.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pc/adapter.h"

namespace pc {

std::vector<std::string> screenText(const Adapter& adapter);

// The character drawn in the graphics screen's cell (row 0..24, column 0..39): a cell of
// colour 0 and exactly one other colour whose pattern is a glyph of the font. An all-0
// cell reads as a blank (32); a cell that matches no glyph, mixes colours or is all one
// other colour (a filled area) gives nothing.
std::optional<unsigned char> recogniseCell(const Adapter& adapter, int row, int column);

}  // namespace pc
