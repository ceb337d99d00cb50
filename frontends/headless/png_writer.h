// Writing a picture to a PNG file with libpng, for screenshots.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace headless {

// Writes `width` x `height` pixels, row by row from the top, each four bytes in memory:
// red, green, blue and an alpha byte that is left out (screens are opaque). Throws
// std::runtime_error naming the file when it cannot be written.
void writePng(const std::filesystem::path& file, int width, int height,
              std::span<const std::uint32_t> rgba);

}  // namespace headless
