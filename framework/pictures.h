// Picture files and their placement: loading a ".SCR" file into a fixed-capacity image,
// finding it in the pictures folder, and combining an image with the graphics screen.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "framework/console_fwd.h"
#include "framework/file_io.h"
#include "framework/picture_image.h"

namespace course {

// The picture file header: marker 0xFD, segment, offset, data length (little-endian).
inline constexpr std::uint8_t kPictureMarker = 0xFD;
inline constexpr std::size_t kPictureHeaderSize = 7;
// The most data bytes the 16-bit length field can announce, so the largest image any
// picture file fills.
inline constexpr std::size_t kLargestPictureData = 0xFFFF;
// A whole file: the header, the most data and the end-of-file byte (0x1A) the original's
// files end with.
inline constexpr ReadLimit kPictureFileLimit{kPictureHeaderSize + kLargestPictureData + 1,
                                             "a picture file"};
// widthBits and height ahead of the pixel rows.
inline constexpr std::size_t kImageHeaderSize = 4;

// Bytes an image of this width (in bits) and height needs.
std::size_t imageBytesNeeded(int widthBits, int height);

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The largest picture of the shape of `size` that an image of `capacity` bytes holds (0 x 0
// when not even one pixel fits): what an author can shrink a drawing to.
PixelSize largestFitting(PixelSize size, std::size_t capacity);

// "W x H pixels need N bytes; this picture's slot holds C bytes, for example w x h": why a
// picture of `size` does not fit an image of `capacity`, in an author's terms.
std::string tooBigForSlot(PixelSize size, std::size_t capacity);

// Checks a picture file's bytes against the image capacity and returns its data bytes;
// `fileName` names the file in the CourseError for a bad one.
std::span<const std::uint8_t> pictureData(std::span<const std::uint8_t> fileBytes,
                                          std::size_t capacity, const std::string& fileName);

// The file that a DOS-style name (picturePath + name, backslashes as separators) names
// inside `folder`. Absolute names, drive letters and ".." are refused with a CourseError.
// Where no file has the exact name, one whose name differs only in case is taken.
std::filesystem::path resolvePictureFile(const std::filesystem::path& folder,
                                         std::string_view dosName);

// Reads the picture file into the image; a file that is no regular file, is larger than
// kPictureFileLimit or does not fit the image is a CourseError naming it.
void loadPicture(const std::filesystem::path& file, PictureImage& image);

void placeImage(pc::Console& console, int x, int y, const PictureImage& image, PlaceAction action);

}  // namespace course
