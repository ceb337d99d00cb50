// Writes the raw screen dump of either screen.
#include "pc/screen_dump.h"

namespace pc {

std::vector<std::uint8_t> screenDump(const Adapter& adapter) {
    if (adapter.isGraphics()) {
        // The pixels are copied out, so drawing done later leaves a dump already taken unchanged.
        return {adapter.pixels().begin(), adapter.pixels().end()};
    }
    std::vector<std::uint8_t> dump;
    // Two bytes a cell, so the pushes below fill this reserve exactly and the vector never has to
    // grow.
    dump.reserve(static_cast<std::size_t>(kTextRows) * adapter.columns() * 2);
    for (int row = 0; row < kTextRows; ++row) {
        for (int column = 0; column < adapter.columns(); ++column) {
            const Cell& cell = adapter.cell(row, column);
            dump.push_back(cell.character);
            dump.push_back(cell.attribute);
        }
    }
    return dump;
}

}  // namespace pc
