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

// How a PNG's pixels become colour numbers. ByColour: every pixel by its colour, whatever
// the PNG's colour type, to the nearest of the four colours. ByIndex: an indexed PNG's
// palette entry n is colour n, whatever colour the entry has (for drawings made in
// index order in another palette).
enum class ColourMapping { ByColour, ByIndex };

// Reads a PNG. A pixel near none of the four colours, half transparent, or (by index) of
// an entry past 3 is a CourseError naming it; fully transparent pixels are colour 0.
PixelPicture readPng(const std::filesystem::path& file, const PictureColours& colours,
                     ColourMapping mapping = ColourMapping::ByColour);

// Writes an indexed PNG whose four palette entries are the four colours.
void writePng(const std::filesystem::path& file, const PixelPicture& picture,
              const PictureColours& colours);

// The bytes of a picture file (marker, segment, offset, length, then widthBits, height
// and the rows of 2-bit pixels), and back.
std::vector<std::uint8_t> pictureFileBytes(const PixelPicture& picture);
PixelPicture pictureFromData(const std::vector<std::uint8_t>& imageData);

}  // namespace tools
