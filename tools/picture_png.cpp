// PNG reading and writing for pictures, with libpng; picture file encoding.
#include "tools/picture_png.h"

#include <png.h>
#include <unistd.h>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <string>

#include "framework/course_error.h"
#include "framework/file_io.h"
#include "framework/pictures.h"
#include "framework/read_limits.h"
#include "pc/palette.h"

namespace tools {
namespace {

struct Rgb8 {
    int r, g, b;
};

// Maps a picture's pixel values 0 to 3 to screen colours: the chosen background, palette and
// brightness give four colour numbers, which are looked up in the colour table. Import and export
// both use it, so they agree on what each pixel value looks like.
std::array<Rgb8, 4> colourRgb(const PictureColours& colours) {
    const std::array<int, 4> numbers =
        pc::graphicsColourNumbers(colours.background, colours.palette, colours.highIntensity);
    std::array<Rgb8, 4> rgb{};
    for (std::size_t i = 0; i < 4; ++i) {
        const pc::Rgb value = pc::kTextColours.at(static_cast<std::size_t>(numbers[i]));
        // A table value holds red, green and blue from the high byte down: 0xAA5500 becomes 170,
        // 85, 0.
        rgb[i] = {static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>(value & 0xFF)};
    }
    return rgb;
}

// A colour farther than this (squared RGB distance) from every picture colour is refused:
// it means the PNG was drawn in other colours than the chosen palette's.
constexpr int kMaxColourDistance = 48 * 48 * 3;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePointer = std::unique_ptr<std::FILE, FileCloser>;

// Never returns, so callers can go straight on after it. It does not release libpng's structures;
// readPng must destroy them before calling it.
[[noreturn]] void fail(const std::filesystem::path& file, const std::string& what) {
    throw course::CourseError(file.string() + ": " + what);
}

void pngError(png_structp png, png_const_charp message) {
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    *text = message;
    // libpng requires its error handler not to return. The jump lands at the setjmp in readPng,
    // which finds the message in the string that was handed over as the error pointer.
    png_longjmp(png, 1);
}

// Ignoring warnings keeps libpng from printing them to stderr; a file that only causes warnings is
// still read.
void pngWarning(png_structp, png_const_charp) {}

std::string hexColour(int r, int g, int b) {
    // Room for "#", six hex digits and the closing zero, which is enough as long as each value is
    // 0 to 255.
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", r, g, b);
    return hex;
}

std::string pixelName(int x, int y) {
    return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

constexpr const char* kAntiAliasingHint = "anti-aliased edges? draw without anti-aliasing";

std::string acceptedColours(const std::array<Rgb8, 4>& rgb, const PictureColours& colours) {
    std::string text = "the four colours of palette " + std::to_string(colours.palette) +
                       (colours.highIntensity ? " (bright)" : "") + " on background " +
                       std::to_string(colours.background) + " are";
    for (std::size_t i = 0; i < rgb.size(); ++i)
        text += std::string(i == 0 ? " " : ", ") + hexColour(rgb[i].r, rgb[i].g, rgb[i].b);
    return text;
}

// Two equal colours cannot be told apart in a drawing (a background equal to one of the
// palette's colours), so mapping by colour would pick one of them at random.
void requireDistinctColours(const std::filesystem::path& file, const std::array<Rgb8, 4>& rgb,
                            const PictureColours& colours) {
    // Each pair is compared once, and the first equal pair ends the import. readPng calls this
    // only when mapping by colour, as palette entries stay distinct even when two of them look
    // alike.
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        for (std::size_t j = i + 1; j < rgb.size(); ++j) {
            if (rgb[i].r == rgb[j].r && rgb[i].g == rgb[j].g && rgb[i].b == rgb[j].b) {
                fail(file, "colours " + std::to_string(i) + " and " + std::to_string(j) +
                               " of palette " + std::to_string(colours.palette) +
                               " on background " + std::to_string(colours.background) +
                               " are both " + hexColour(rgb[i].r, rgb[i].g, rgb[i].b) +
                               ", so a drawing cannot tell them apart; choose another "
                               "--background, or import an indexed PNG with --by-index");
            }
        }
    }
}

std::uint8_t nearestColour(const std::filesystem::path& file, int x, int y, const png_byte* rgba,
                           const std::array<Rgb8, 4>& rgb, const PictureColours& colours) {
    // A fully transparent pixel becomes pixel value 0 whatever its red, green and blue say, so
    // this test must come before the colours are compared.
    if (rgba[3] == 0)
        return 0;
    if (rgba[3] != 255) {
        fail(file, pixelName(x, y) + " is half transparent (alpha " + std::to_string(rgba[3]) +
                       "); pictures have four solid colours; " + kAntiAliasingHint);
    }
    int best = 0;
    // Larger than the greatest possible distance, 3 * 255 * 255 = 195075, so the first colour
    // compared always replaces it.
    int bestDistance = 1 << 30;
    for (int i = 0; i < 4; ++i) {
        const int dr = rgba[0] - rgb[i].r;
        const int dg = rgba[1] - rgb[i].g;
        const int db = rgba[2] - rgb[i].b;
        const int distance = dr * dr + dg * dg + db * db;
        // Strictly less, so at equal distance the lower pixel value wins.
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    // The limit is 6912 and still accepted. A pixel 48 off in all three channels just passes, one
    // 49 off gives 7203 and is refused; in a single channel 83 (6889) passes and 84 (7056) does
    // not.
    if (bestDistance > kMaxColourDistance) {
        fail(file, pixelName(x, y) + " has colour " + hexColour(rgba[0], rgba[1], rgba[2]) +
                       ", which is none of the palette's four colours (" +
                       acceptedColours(rgb, colours) + "); " + kAntiAliasingHint);
    }
    return static_cast<std::uint8_t>(best);
}

std::uint8_t paletteIndex(const std::filesystem::path& file, int x, int y, png_byte index) {
    // The entry number is taken as the pixel value itself, and the colours stored in the PNG's own
    // palette play no part.
    if (index > 3) {
        fail(file, pixelName(x, y) + " has palette entry " + std::to_string(index) +
                       "; by index, a picture takes entries 0 to 3");
    }
    return index;
}

}  // namespace

PixelPicture readPng(const std::filesystem::path& file, const PictureColours& colours,
                     ColourMapping mapping) {
    const std::array<Rgb8, 4> rgb = colourRgb(colours);
    // Done before the file is opened, since the answer depends only on the chosen colours.
    if (mapping == ColourMapping::ByColour)
        requireDistinctColours(file, rgb, colours);
    const int descriptor = course::openRegularFile(file, course::kPngFileLimit);
    // After a successful fdopen the stream owns the descriptor, and closing the stream closes
    // both. Only when fdopen fails must the descriptor be closed by hand.
    FilePointer in(::fdopen(descriptor, "rb"));
    if (!in) {
        ::close(descriptor);
        fail(file, "cannot be read");
    }
    std::string error;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info)
        fail(file, "out of memory reading the PNG");

    // Everything that lives across png's error jump is made before it.
    PixelPicture picture;
    std::vector<png_byte> rows;
    std::vector<png_bytep> rowPointers;
    // setjmp returns 0 the first time. An error in a later libpng read call jumps back here with
    // 1, and the structures are destroyed before the message is thrown.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        fail(file, "not a readable PNG: " + error);
    }
    png_init_io(png, in.get());
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int colourType = png_get_color_type(png, info);
    // The size is checked before memory for the rows is taken, so a header claiming huge
    // dimensions costs nothing. As with the refusal below, the structures must be destroyed before
    // fail throws, because nothing else frees them.
    if (width == 0 || height == 0 || width > 320 || height > 200) {
        png_destroy_read_struct(&png, &info, nullptr);
        fail(file, std::to_string(width) + "x" + std::to_string(height) +
                       " pixels; a picture is at most 320x200");
    }
    const bool byIndex = mapping == ColourMapping::ByIndex;
    if (byIndex && colourType != PNG_COLOR_TYPE_PALETTE) {
        png_destroy_read_struct(&png, &info, nullptr);
        fail(file,
             "--by-index takes an indexed PNG, and this one has its colours in each "
             "pixel; import it by colour");
    }
    if (byIndex) {
        // Spreads entries of 1, 2 or 4 bits to one byte each, so that row[x] is the entry of pixel
        // x.
        png_set_packing(png);
    } else {
        // Together these turn every kind of PNG into four bytes per pixel: palettes, low bit
        // depths and transparency entries are expanded, 16-bit channels cut to 8, grey made into
        // RGB, and an opaque alpha added where the image has none. nearestColour relies on this
        // layout.
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    }
    // Must follow the transformations and come before the row size is asked for, so that the size
    // is that of the converted rows: 320 pixels by colour take 1280 bytes, not the size stored in
    // the file.
    png_read_update_info(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    rows.resize(rowBytes * height);
    // The pointers lead into rows, which must not be resized from here on.
    rowPointers.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rowPointers[y] = rows.data() + y * rowBytes;
    // Reads all rows in one call, which also takes care of interlaced files.
    png_read_image(png, rowPointers.data());
    // Everything needed is now in rows, and the mapping below can throw at any pixel, so libpng's
    // structures are released first.
    png_destroy_read_struct(&png, &info, nullptr);

    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const png_byte* row = rowPointers[static_cast<std::size_t>(y)];
            const std::size_t at =
                static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x);
            // By index a pixel is one byte, by colour it is four, hence the different steps along
            // the row.
            picture.pixels[at] =
                byIndex ? paletteIndex(file, x, y, row[x])
                        : nearestColour(file, x, y, row + 4 * static_cast<std::size_t>(x), rgb,
                                        colours);
        }
    }
    return picture;
}

void writePng(const std::filesystem::path& file, const PixelPicture& picture,
              const PictureColours& colours) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    // With a colour map the pixels are written as entry numbers, so the file is an indexed PNG.
    // Importing it by index gives back the same pixel values even where two of the four colours
    // look alike.
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = 4;
    std::array<png_byte, 12> colourMap{};
    const std::array<Rgb8, 4> rgb = colourRgb(colours);
    for (std::size_t i = 0; i < 4; ++i) {
        colourMap[3 * i] = static_cast<png_byte>(rgb[i].r);
        colourMap[3 * i + 1] = static_cast<png_byte>(rgb[i].g);
        colourMap[3 * i + 2] = static_cast<png_byte>(rgb[i].b);
    }
    // The row stride equals the width, because pixels holds one byte per pixel with no padding
    // between rows.
    if (!png_image_write_to_file(&image, file.c_str(), 0, picture.pixels.data(), picture.width,
                                 colourMap.data())) {
        // The message lies inside image, so it is copied before image is cleaned up.
        const std::string message = image.message;
        png_image_free(&image);
        fail(file, "cannot be written as PNG: " + message);
    }
}

std::vector<std::uint8_t> pictureFileBytes(const PixelPicture& picture) {
    // Each pixel takes two bits, and each row starts on a new byte: 5 pixels are 10 bits and take
    // 2 bytes, with the unused bits left 0.
    const int widthBits = picture.width * 2;
    const std::size_t rowBytes = static_cast<std::size_t>((widthBits + 7) / 8);
    const std::size_t dataLength = course::imageBytesNeeded(widthBits, picture.height);
    // The file header stores the length in two bytes, so a longer picture must be refused before
    // the length is split up.
    if (dataLength > 0xFFFF) {
        throw course::CourseError("a picture of " + std::to_string(dataLength) +
                                  " bytes does not fit a picture file (at most 65535)");
    }
    std::vector<std::uint8_t> bytes(course::kPictureHeaderSize + dataLength, 0);
    bytes[0] = course::kPictureMarker;
    // Low byte first: a length of 1000 (0x03E8) is stored as E8, 03.
    bytes[5] = static_cast<std::uint8_t>(dataLength & 0xFF);
    bytes[6] = static_cast<std::uint8_t>(dataLength >> 8);
    std::uint8_t* data = bytes.data() + course::kPictureHeaderSize;
    // The image data carries its own size, also low byte first, with the width in bits rather than
    // pixels. pictureFromData reads the same four bytes back.
    data[0] = static_cast<std::uint8_t>(widthBits & 0xFF);
    data[1] = static_cast<std::uint8_t>(widthBits >> 8);
    data[2] = static_cast<std::uint8_t>(picture.height & 0xFF);
    data[3] = static_cast<std::uint8_t>(picture.height >> 8);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Keeps two bits only, so a larger pixel value cannot spill into its neighbours in the
            // byte.
            const int colour = picture.pixels[static_cast<std::size_t>(y * picture.width + x)] & 3;
            // The leftmost of four pixels takes the highest bits, with shifts 6, 4, 2, 0. Pixels
            // 1, 2, 3, 0 give 01 10 11 00, the byte 0x6C.
            const int shift = 6 - 2 * (x % 4);
            // Four pixels share a byte, so each is ORed in; this needs the bytes to start at zero,
            // as the vector was created.
            data[course::kImageHeaderSize + static_cast<std::size_t>(y) * rowBytes +
                 static_cast<std::size_t>(x / 4)] |= static_cast<std::uint8_t>(colour << shift);
        }
    }
    return bytes;
}

PixelPicture pictureFromData(const std::vector<std::uint8_t>& imageData) {
    PixelPicture picture;
    // Data too short for the size fields gives a picture as newly constructed, with no pixels
    // read.
    if (imageData.size() < course::kImageHeaderSize)
        return picture;
    const int widthBits = imageData[0] | (imageData[1] << 8);
    picture.width = widthBits / 2;
    picture.height = imageData[2] | (imageData[3] << 8);
    const std::size_t rowBytes = static_cast<std::size_t>((widthBits + 7) / 8);
    picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::size_t at = course::kImageHeaderSize +
                                   static_cast<std::size_t>(y) * rowBytes +
                                   static_cast<std::size_t>(x / 4);
            // The size fields may promise more than the data holds. Pixels past its end keep the 0
            // they were given above.
            if (at >= imageData.size())
                continue;
            // Undoes the packing of pictureFileBytes: from 0x6C the shifts 6, 4, 2, 0 give back 1,
            // 2, 3, 0.
            picture.pixels[static_cast<std::size_t>(y * picture.width + x)] =
                static_cast<std::uint8_t>((imageData[at] >> (6 - 2 * (x % 4))) & 3);
        }
    }
    return picture;
}

}  // namespace tools
