// `course picture import` as an author meets it: every PNG colour type maps each pixel by
// its colour to the chosen palette (an image editor's palette order does not matter), a
// colour outside the palette is refused with the pixel, the colour and the four accepted,
// and --by-index takes an indexed PNG's entries as colour numbers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/course_process.h"
#include "tools/picture_png.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

using course::testing::CourseResult;
using course::testing::readFile;
using course::testing::runCourse;
using course::testing::ScratchFolder;

// Palette 1 on black, as the demo course draws: colours 0 to 3.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kCyan = 0x00AAAA;
constexpr std::uint32_t kMagenta = 0xAA00AA;
constexpr std::uint32_t kGrey = 0xAAAAAA;

// One pixel of a fixture PNG: 0xRRGGBB and its alpha.
struct Pixel {
    std::uint32_t rgb;
    int alpha = 255;
};

png_byte red(std::uint32_t rgb) {
    return static_cast<png_byte>(rgb >> 16);
}
png_byte green(std::uint32_t rgb) {
    return static_cast<png_byte>(rgb >> 8);
}
png_byte blue(std::uint32_t rgb) {
    return static_cast<png_byte>(rgb);
}

// A one-row PNG of these pixels in the colour type that `format` names.
void writeDirectPng(const fs::path& file, png_uint_32 format, const std::vector<Pixel>& row) {
    std::vector<png_byte> bytes;
    for (const Pixel& pixel : row) {
        if (format & PNG_FORMAT_FLAG_COLOR) {
            bytes.insert(bytes.end(), {red(pixel.rgb), green(pixel.rgb), blue(pixel.rgb)});
        } else {
            bytes.push_back(red(pixel.rgb));
        }
        if (format & PNG_FORMAT_FLAG_ALPHA)
            bytes.push_back(static_cast<png_byte>(pixel.alpha));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(row.size());
    image.height = 1;
    image.format = format;
    ASSERT_TRUE(png_image_write_to_file(&image, file.c_str(), 0, bytes.data(), 0, nullptr))
        << image.message;
}

// A one-row indexed PNG: its palette entries (with alpha) and each pixel's entry.
void writeIndexedPng(const fs::path& file, const std::vector<Pixel>& entries,
                     const std::vector<png_byte>& row) {
    std::vector<png_byte> colourMap;
    for (const Pixel& entry : entries) {
        colourMap.insert(colourMap.end(), {red(entry.rgb), green(entry.rgb), blue(entry.rgb),
                                           static_cast<png_byte>(entry.alpha)});
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(row.size());
    image.height = 1;
    image.format = PNG_FORMAT_RGBA_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(entries.size());
    ASSERT_TRUE(png_image_write_to_file(&image, file.c_str(), 0, row.data(), 0, colourMap.data()))
        << image.message;
}

// The colour numbers of a picture file that `course picture import` wrote.
tools::PixelPicture importedPicture(const fs::path& scr) {
    const std::string file = readFile(scr);
    return tools::pictureFromData(std::vector<std::uint8_t>(file.begin() + 7, file.end()));
}

class PictureImport : public ::testing::Test {
  protected:
    ScratchFolder folder;

    CourseResult import(const std::string& png, const std::vector<std::string>& options = {}) {
        std::vector<std::string> arguments{"picture", "import", "--palette", "1"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.push_back((folder.path() / png).string());
        arguments.push_back((folder.path() / "OUT.SCR").string());
        return runCourse(arguments, folder.path());
    }
};

struct ColourTypeCase {
    std::string name;
    std::function<void(const fs::path&)> write;
    std::vector<std::uint8_t> colours;
};

class PictureImportColourType : public PictureImport,
                                public ::testing::WithParamInterface<ColourTypeCase> {};

TEST_P(PictureImportColourType, MapsEveryPixelByItsColour) {
    GetParam().write(folder.path() / "in.png");
    const CourseResult result = import("in.png");
    ASSERT_EQ(result.status, 0) << result.err;
    const tools::PixelPicture picture = importedPicture(folder.path() / "OUT.SCR");
    EXPECT_EQ(picture.width, static_cast<int>(GetParam().colours.size()));
    EXPECT_EQ(picture.pixels, GetParam().colours);
}

INSTANTIATE_TEST_SUITE_P(
    ColourTypes, PictureImportColourType,
    ::testing::Values(
        // An editor's palette in its own order: magenta first, black second.
        ColourTypeCase{
            "IndexedInAnotherOrder",
            [](const fs::path& file) {
                writeIndexedPng(file, {{kMagenta}, {kBlack}, {kGrey}, {kCyan}}, {0, 1, 2, 3, 1});
            },
            {2, 0, 3, 1, 0}},
        // More entries than four, the unused ones in other colours.
        ColourTypeCase{"IndexedWithUnusedEntries",
                       [](const fs::path& file) {
                           writeIndexedPng(
                               file, {{0xFF0000}, {kCyan}, {0x00FF00}, {kGrey}, {kBlack}, {0}},
                               {1, 3, 4});
                       },
                       {1, 3, 0}},
        ColourTypeCase{"IndexedWithATransparentEntry",
                       [](const fs::path& file) {
                           writeIndexedPng(file, {{0xFF0000, 0}, {kCyan}}, {0, 1, 0});
                       },
                       {0, 1, 0}},
        ColourTypeCase{"Grey",
                       [](const fs::path& file) {
                           writeDirectPng(file, PNG_FORMAT_GRAY, {{kGrey}, {kBlack}, {kGrey}});
                       },
                       {3, 0, 3}},
        ColourTypeCase{"GreyWithAlpha",
                       [](const fs::path& file) {
                           writeDirectPng(file, PNG_FORMAT_GA, {{kGrey}, {0x555555, 0}});
                       },
                       {3, 0}},
        ColourTypeCase{
            "Rgb",
            [](const fs::path& file) {
                writeDirectPng(file, PNG_FORMAT_RGB, {{kCyan}, {kMagenta}, {kBlack}, {kGrey}});
            },
            {1, 2, 0, 3}},
        ColourTypeCase{"RgbaWithATransparentPixel",
                       [](const fs::path& file) {
                           writeDirectPng(file, PNG_FORMAT_RGBA, {{kMagenta}, {0xFF0000, 0}});
                       },
                       {2, 0}}),
    [](const ::testing::TestParamInfo<ColourTypeCase>& info) { return info.param.name; });

// The drawing an author makes with ImageMagick, which saves it as an indexed PNG with its
// colours in an order of its own.
TEST_F(PictureImport, ImageMagickIndexedDrawingKeepsItsColours) {
    const fs::path png = folder.path() / "draw.png";
    const std::string command =
        "convert -size 32x16 xc:black +antialias -fill '#AA00AA' -draw 'rectangle 0,0 15,15' "
        "-fill '#00AAAA' -draw 'rectangle 16,0 31,7' '" +
        png.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0 || !fs::exists(png))
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    const CourseResult result = import("draw.png");
    ASSERT_EQ(result.status, 0) << result.err;
    const tools::PixelPicture picture = importedPicture(folder.path() / "OUT.SCR");
    ASSERT_EQ(picture.width, 32);
    ASSERT_EQ(picture.height, 16);
    for (const auto& [x, y, colour] :
         {std::tuple{0, 0, 2}, {15, 15, 2}, {16, 0, 1}, {31, 7, 1}, {16, 8, 0}, {31, 15, 0}}) {
        EXPECT_EQ(picture.pixels[static_cast<std::size_t>(y * 32 + x)], colour)
            << "pixel (" << x << ", " << y << ")";
    }
}

TEST_F(PictureImport, ColourOutsideThePaletteNamesPixelColourTheFourAndTheHint) {
    // An anti-aliased edge between black and cyan.
    writeDirectPng(folder.path() / "soft.png", PNG_FORMAT_RGB, {{kBlack}, {0x005555}, {kCyan}});
    const CourseResult result = import("soft.png");
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, HasSubstr("soft.png: pixel (1, 0) has colour #005555"));
    EXPECT_THAT(result.err, HasSubstr("#000000, #00AAAA, #AA00AA, #AAAAAA"));
    EXPECT_THAT(result.err, HasSubstr("anti-aliased edges? draw without anti-aliasing"));
    EXPECT_FALSE(fs::exists(folder.path() / "OUT.SCR"));
}

TEST_F(PictureImport, HalfTransparentPixelIsRefused) {
    writeDirectPng(folder.path() / "soft.png", PNG_FORMAT_RGBA, {{kCyan}, {kCyan, 128}});
    const CourseResult result = import("soft.png");
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, HasSubstr("pixel (1, 0) is half transparent"));
    EXPECT_THAT(result.err, HasSubstr("anti-aliased edges?"));
}

// A background equal to one of the palette's colours makes two colours one.
TEST_F(PictureImport, BackgroundThatMatchesAPaletteColourIsRefused) {
    writeDirectPng(folder.path() / "in.png", PNG_FORMAT_RGB, {{kCyan}});
    const CourseResult result = import("in.png", {"--background", "3"});
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, HasSubstr("colours 0 and 1 of palette 1 on background 3 are both "
                                      "#00AAAA"));
}

TEST_F(PictureImport, ByIndexTakesEntriesAsColourNumbers) {
    // Drawn in index order in colours of its own.
    writeIndexedPng(folder.path() / "in.png", {{0xFFFFFF}, {0xFF0000}, {0x00FF00}, {0x0000FF}},
                    {3, 2, 1, 0});
    EXPECT_EQ(import("in.png").status, 1);
    const CourseResult result = import("in.png", {"--by-index"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(importedPicture(folder.path() / "OUT.SCR").pixels,
              (std::vector<std::uint8_t>{3, 2, 1, 0}));
}

TEST_F(PictureImport, ByIndexRefusesWhatItCannotTake) {
    writeIndexedPng(folder.path() / "five.png", {{0}, {0}, {0}, {0}, {0}}, {0, 4});
    CourseResult result = import("five.png", {"--by-index"});
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, HasSubstr("pixel (1, 0) has palette entry 4"));

    writeDirectPng(folder.path() / "rgb.png", PNG_FORMAT_RGB, {{kCyan}});
    result = import("rgb.png", {"--by-index"});
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, HasSubstr("--by-index takes an indexed PNG"));
}

}  // namespace
