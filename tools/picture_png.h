// Picture files to and from PNG: an author draws in four colours of a graphics palette,
// imports the PNG as a picture file, and exports picture files to look at them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tools {

// The four colours a picture is drawn in: graphics colours 0..3 as the screen shows them
// with this background colour (0..15) and palette (0 or 1).
struct PictureColours {
    int background = 0;
    int palette = 1;
    bool highIntensity = false;
};

// A picture as colour numbers 0..3, row-major.
struct PixelPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Reads a PNG. An indexed PNG with at most four entries maps index to colour number;
// any other PNG maps each pixel to the nearest of the four colours, and a pixel that is
// near none of them (or half transparent) is a CourseError naming it.
PixelPicture readPng(const std::filesystem::path& file, const PictureColours& colours);

// Writes an indexed PNG whose four palette entries are the four colours.
void writePng(const std::filesystem::path& file, const PixelPicture& picture,
              const PictureColours& colours);

// The bytes of a picture file (marker, segment, offset, length, then widthBits, height
// and the rows of 2-bit pixels), and back.
std::vector<std::uint8_t> pictureFileBytes(const PixelPicture& picture);
PixelPicture pictureFromData(const std::vector<std::uint8_t>& imageData);

}  // namespace tools
