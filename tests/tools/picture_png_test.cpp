// Pictures to and from PNG: exact round trips, palette mapping, and the errors an author
// meets when a drawing is not in the palette's colours.
#include "tools/picture_png.h"

#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/course_error.h"

namespace {

using ::testing::HasSubstr;

// Checks the picture file layout byte by byte, then sends pictures through PNG files and back. The
// fixture gives each test a folder that exists only while it runs, and writes RGB PNGs with libpng
// itself, so that import is tested on files the exporter did not make. Error cases catch
// CourseError to check its message.
class PicturePng : public ::testing::Test {
  protected:
    // The process id keeps test processes running at the same time out of each other's folder.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("picture_png_" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Writes an RGB PNG from 0xRRGGBB pixels.
    std::filesystem::path writeRgbPng(const std::string& name, int width, int height,
                                      const std::vector<std::uint32_t>& pixels) {
        // Three bytes a pixel, red first; each cast keeps the low 8 bits, so 0x00A8AC becomes 00,
        // A8, AC. `pixels` must hold width * height entries, as libpng reads that many from the
        // buffer.
        std::vector<png_byte> rgb;
        for (std::uint32_t p : pixels) {
            rgb.push_back(static_cast<png_byte>(p >> 16));
            rgb.push_back(static_cast<png_byte>(p >> 8));
            rgb.push_back(static_cast<png_byte>(p));
        }
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(width);
        image.height = static_cast<png_uint_32>(height);
        image.format = PNG_FORMAT_RGB;
        const std::filesystem::path file = folder / name;
        // A row stride of 0 means tightly packed rows. EXPECT rather than ASSERT, because ASSERT
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(png_image_write_to_file(&image, file.c_str(), 0, rgb.data(), 0, nullptr));
        return file;
    }
};

// Cycles through all four pixel values and shifts each row by one, so swapped or misaligned rows
// show: 5 x 2 gives 0 1 2 3 0, then 1 2 3 0 1.
tools::PixelPicture diagonal(int width, int height) {
    tools::PixelPicture picture{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.pixels.push_back(static_cast<std::uint8_t>((x + y) % 4));
    }
    return picture;
}

TEST(PictureFile, EncodesRowsOnByteBoundariesAndDecodesBack) {
    // 5 pixels: 10 bits, so each row takes 2 bytes and the last 6 bits are padding.
    const tools::PixelPicture picture = diagonal(5, 2);
    const std::vector<std::uint8_t> file = tools::pictureFileBytes(picture);
    // Header, width and height words, then two rows of two bytes: 15 in all. ASSERT guards the
    // indexing below.
    ASSERT_EQ(file.size(), 7u + 4u + 2u * 2u);
    EXPECT_EQ(file[0], 0xFD);
    // The header's length word, low byte first, counts what follows the header: 4 + 2 * 2 = 8.
    EXPECT_EQ(file[5] | (file[6] << 8), 8);
    EXPECT_EQ(file[7] | (file[8] << 8), 10);  // widthBits
    EXPECT_EQ(file[9] | (file[10] << 8), 2);  // height
    EXPECT_EQ(file[11], 0b00011011);          // pixels 0 1 2 3
    EXPECT_EQ(file[12], 0b00000000);          // pixel 0, then padding
    EXPECT_EQ(file[13], 0b01101100);          // pixels 1 2 3 0
    EXPECT_EQ(file[14], 0b01000000);          // pixel 1, then padding

    // pictureFromData takes the data without the 7-byte file header.
    const std::vector<std::uint8_t> data(file.begin() + 7, file.end());
    const tools::PixelPicture back = tools::pictureFromData(data);
    EXPECT_EQ(back.width, 5);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, picture.pixels);
}

TEST_F(PicturePng, ExportedPngImportsToTheSamePixels) {
    const tools::PixelPicture picture = diagonal(7, 3);
    const tools::PictureColours colours{1, 0, false};
    writePng(folder / "p.png", picture, colours);
    // Import needs the same colours as the export, since they link the PNG's colours to pixel
    // values.
    const tools::PixelPicture back = tools::readPng(folder / "p.png", colours);
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.pixels, picture.pixels);
}

TEST_F(PicturePng, TrueColourPngMapsToTheNearestPaletteColour) {
    // Palette 1 on black: black, cyan, magenta, light grey; slightly off values still map.
    const auto file = writeRgbPng("rgb.png", 4, 1, {0x000000, 0x00A8AC, 0xAA00AA, 0xADADAD});
    const tools::PixelPicture picture = tools::readPng(file, {0, 1, false});
    EXPECT_EQ(picture.pixels, (std::vector<std::uint8_t>{0, 1, 2, 3}));
}

TEST_F(PicturePng, ColourOutsideThePaletteNamesThePixel) {
    // The sixth pixel of rows three wide is column 2, row 1, counted from zero.
    const auto file = writeRgbPng("red.png", 3, 2, {0, 0, 0, 0, 0, 0xFF0000});
    try {
        tools::readPng(file, {0, 1, false});
        // FAIL returns from the test without throwing a CourseError, so the handler below cannot
        // swallow it.
        FAIL() << "imported";
    } catch (const course::CourseError& error) {
        EXPECT_THAT(error.what(), HasSubstr("pixel (2, 1) has colour #FF0000"));
    }
}

TEST_F(PicturePng, NotAPngIsAnErrorNamingTheFile) {
    const std::filesystem::path file = folder / "text.png";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // readPng opens it.
    std::ofstream(file) << "hello";
    EXPECT_THROW(
        {
            try {
                tools::readPng(file, {});
            } catch (const course::CourseError& error) {
                EXPECT_THAT(error.what(), HasSubstr("text.png: not a readable PNG"));
                // Thrown again so that EXPECT_THROW still sees the exception after its message is
                // checked.
                throw;
            }
        },
        course::CourseError);
}

}  // namespace
