// Picture loading checks every size the file announces before a byte is copied, so a bad
// file never writes past its image; placement combines the image pixel by pixel.
#include "framework/pictures.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "framework/course_error.h"
#include "pc/console.h"
#include "pc/text_compare.h"

namespace course {
namespace {

// The two length bytes close the 7-byte file header, right before the data.
constexpr std::size_t kLengthOffset = 5;

// Low byte first: 0x40, 0x01 is 320. There is no bounds check here, so callers must have made sure
// that offset + 1 lies inside the span.
int word(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return bytes[offset] | (bytes[offset + 1] << 8);
}

[[noreturn]] void refuse(const std::string& fileName, const std::string& what) {
    throw CourseError("picture " + fileName + ": " + what);
}

// The entry of `folder` named `part`, or one whose name differs only in case.
std::filesystem::path findEntry(const std::filesystem::path& folder, const std::string& part) {
    // With the error code, a folder that cannot be opened gives an empty listing instead of an
    // exception.
    std::error_code error;
    const std::filesystem::path exact = folder / part;
    if (std::filesystem::exists(exact, error))
        return exact;
    // An exact match has already won. Among several names differing only in case, the first one
    // listed is taken, and that order is unspecified.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (pc::sameIgnoringCase(entry.path().filename().string(), part))
            return entry.path();
    }
    // Nothing matched, so the name goes back as it was asked for, and the later read reports it.
    return exact;
}

pc::PixelOp pixelOp(PlaceAction action) {
    switch (action) {
        case PlaceAction::Replace:
            return pc::PixelOp::Replace;
        case PlaceAction::Or:
            return pc::PixelOp::Or;
        case PlaceAction::Xor:
            break;
    }
    // Xor leaves the switch to end here, which also gives a value outside the enumerators a
    // defined result.
    return pc::PixelOp::Xor;
}

}  // namespace

// Width counts bits, two to a pixel, and each row is rounded up to whole bytes. 5 x 3 pixels take
// 10 bits, so 2 bytes a row, and 4 + 3 x 2 = 10 bytes in all.
std::size_t imageBytesNeeded(int widthBits, int height) {
    return kImageHeaderSize +
           static_cast<std::size_t>(height) * static_cast<std::size_t>((widthBits + 7) / 8);
}

// Tries heights downwards, scaling the width along to keep the proportions, and takes the first
// that fits. 100 x 50 in 500 bytes gives 62 x 31: 16 bytes a row, 4 + 31 x 16 = 500.
PixelSize largestFitting(PixelSize size, std::size_t capacity) {
    for (int height = size.height; height >= 1; --height) {
        const int width = std::max(
            1, static_cast<int>(static_cast<long>(size.width) * height / std::max(1, size.height)));
        if (imageBytesNeeded(2 * width, height) <= capacity)
            return {width, height};
    }
    // Not even a single row fitted, or the height was below 1.
    return {};
}

std::string tooBigForSlot(PixelSize size, std::size_t capacity) {
    const PixelSize fitting = largestFitting(size, capacity);
    return std::to_string(size.width) + " x " + std::to_string(size.height) + " pixels need " +
           std::to_string(imageBytesNeeded(2 * size.width, size.height)) +
           " bytes; this picture's slot holds " + std::to_string(capacity) +
           " bytes, for example " + std::to_string(fitting.width) + " x " +
           std::to_string(fitting.height);
}

// The checks build on one another, so their order matters. The result is a view into fileBytes,
// valid only as long as those bytes, and its length is at most the capacity.
std::span<const std::uint8_t> pictureData(std::span<const std::uint8_t> fileBytes,
                                          std::size_t capacity, const std::string& fileName) {
    if (fileBytes.size() < kPictureHeaderSize) {
        refuse(fileName,
               std::to_string(fileBytes.size()) + " bytes, expected a 7-byte header at least");
    }
    if (fileBytes[0] != kPictureMarker) {
        refuse(fileName, "first byte is " + std::to_string(fileBytes[0]) +
                             ", expected the picture marker 253 (0xFD)");
    }
    // The header check above makes these two bytes readable.
    const auto length = static_cast<std::size_t>(word(fileBytes, kLengthOffset));
    // A trailing end-of-file byte or other bytes past the data are not part of the picture.
    if (fileBytes.size() - kPictureHeaderSize < length) {
        refuse(fileName, "header announces " + std::to_string(length) + " data bytes, file holds " +
                             std::to_string(fileBytes.size() - kPictureHeaderSize));
    }
    // Without these four bytes, reading the width and height below would run past the data.
    if (length < kImageHeaderSize) {
        refuse(fileName,
               std::to_string(length) + " data bytes, expected 4 at least (width and height)");
    }
    const std::span<const std::uint8_t> data = fileBytes.subspan(kPictureHeaderSize, length);
    const int widthBits = word(data, 0);
    const int height = word(data, 2);
    const std::size_t needed = imageBytesNeeded(widthBits, height);
    // The announced length is what counts, not the pixels' need, because loadPicture() copies all
    // the announced bytes into the slot.
    if (length > capacity) {
        const PixelSize size{widthBits / 2, height};
        // A file with more bytes than its pixels need fits no better for them.
        if (needed <= capacity) {
            refuse(fileName, "the file holds " + std::to_string(length) + " data bytes where its " +
                                 std::to_string(size.width) + " x " + std::to_string(height) +
                                 " pixels need " + std::to_string(needed) +
                                 "; this picture's slot holds " + std::to_string(capacity) +
                                 " bytes: import the drawing again to write it without the rest");
        }
        refuse(fileName, tooBigForSlot(size, capacity));
    }
    // Catches dimensions that claim more rows or wider rows than the data holds.
    if (needed > length) {
        refuse(fileName, "a picture of " + std::to_string(widthBits / 2) + " x " +
                             std::to_string(height) + " pixels needs " + std::to_string(needed) +
                             " data bytes, the file has " + std::to_string(length));
    }
    return data;
}

// Walks the name part by part from the folder, accepting both kinds of slash. Each part is looked
// up in the directory found before it, so case may differ in directories as well as in the file
// name.
std::filesystem::path resolvePictureFile(const std::filesystem::path& folder,
                                         std::string_view dosName) {
    const std::string name(dosName);
    const auto refuseName = [&](const std::string& why) {
        throw CourseError("picture name \"" + name + "\": " + why +
                          "; expected a name inside the pictures folder");
    };
    if (name.empty())
        refuseName("empty");
    if (name.find(':') != std::string::npos)
        refuseName("a drive letter is not allowed");
    if (name.front() == '\\' || name.front() == '/')
        refuseName("an absolute path is not allowed");

    std::filesystem::path file = folder;
    std::size_t begin = 0;
    while (begin <= name.size()) {
        // With no separator left, the end is the name's length; begin then moves one past it and
        // the loop stops.
        const std::size_t end = std::min(name.find_first_of("\\/", begin), name.size());
        const std::string part = name.substr(begin, end - begin);
        begin = end + 1;
        // Doubled or trailing separators give empty parts, which change nothing.
        if (part.empty() || part == ".")
            continue;
        if (part == "..")
            refuseName("\"..\" is not allowed");
        file = findEntry(file, part);
    }
    // A name such as "." consists of skipped parts only and would otherwise resolve to the folder
    // itself.
    if (file == folder)
        refuseName("no file name");
    return file;
}

void loadPicture(const std::filesystem::path& file, PictureImage& image) {
    // Must stay alive until the copy below, since data only points into it.
    const std::string bytes = readWholeFile(file, kPictureFileLimit, "picture " + file.string());
    const std::span<const std::uint8_t> data =
        pictureData(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                    image.capacity(), file.string());
    // Reached only when the checks have passed, so a refused file leaves the image as it was.
    // Bytes past the new data keep their old values.
    std::copy(data.begin(), data.end(), image.bytes().begin());
}

void placeImage(pc::Console& console, int x, int y, const PictureImage& image, PlaceAction action) {
    const int width = image.widthPixels();
    const int height = image.height();
    const int rowBytes = image.rowBytes();
    // The dimensions come from the block itself, so they are measured against its capacity before
    // the loops index by them.
    if (imageBytesNeeded(image.widthBits(), height) > image.capacity()) {
        throw CourseError("image of " + std::to_string(width) + " x " + std::to_string(height) +
                          " pixels needs " +
                          std::to_string(imageBytesNeeded(image.widthBits(), height)) +
                          " bytes, its block holds " + std::to_string(image.capacity()));
    }
    const pc::PixelOp op = pixelOp(action);
    const std::vector<std::uint8_t>& bytes = image.bytes();
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width));
    for (int r = 0; r < height; ++r) {
        const std::size_t rowStart = kImageHeaderSize + static_cast<std::size_t>(r * rowBytes);
        for (int p = 0; p < width; ++p) {
            const std::uint8_t packed = bytes[rowStart + static_cast<std::size_t>(p / 4)];
            // The leftmost pixel sits in the top two bits. Pixel 5 is in byte 1 of its row,
            // shifted down by 4; a byte 0x1B unpacks to 0, 1, 2, 3.
            row[static_cast<std::size_t>(p)] = (packed >> (6 - 2 * (p % 4))) & 3;
        }
        console.combinePixels(x, y + r, row, op);
    }
    // Charged once for the whole image, by its pixel count, after the last row is drawn.
    console.chargeDrawing(width * height);
}

}  // namespace course
