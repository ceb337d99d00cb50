// course picture import|export|info: picture files from PNG drawings, back to PNG, and a
// description of a picture file with the slots (module images) its name is loaded into.
#include <cstdint>
#include <filesystem>
#include <iostream>

#include "app/commands.h"
#include "framework/atomic_file.h"
#include "framework/course_state.h"
#include "framework/file_io.h"
#include "framework/pictures.h"
#include "framework/printable_text.h"
#include "modules/registry.h"
#include "pc/text_compare.h"
#include "tools/output_guard.h"
#include "tools/picture_png.h"

namespace app {
namespace {

// Large enough for any picture file.
constexpr std::size_t kAnyPictureCapacity = course::kLargestPictureData;

// Converts pictures between PNG drawings and picture files, and describes a picture file. Import
// and export first refuse an output that names their input, and both take their colours from the
// same options through coloursOf. The description only reads: it measures the picture and compares
// its data length with the capacity of each slot of that name.
tools::PictureColours coloursOf(const PictureColourOptions& options) {
    return {options.background, options.palette, options.bright};
}

// "fits", or why not in an author's terms.
std::string fitText(const course::PixelSize& size, std::size_t length, std::size_t capacity) {
    // The length counts the data after the header, including bytes past the pixels.
    if (length <= capacity)
        return "fits";
    // Two bits a pixel. With 5000 bytes of data whose pixels need 4000, a slot of 4500 gets this
    // message, since the pixels alone would fit; a slot of 3500 gets the one below.
    if (course::imageBytesNeeded(2 * size.width, size.height) <= capacity)
        return "does not fit with the bytes past its pixels; import the drawing again";
    return "does not fit: " + course::tooBigForSlot(size, capacity);
}

// The output may not be the file read.
void refuseOutputOverInput(const PictureOptions& options) {
    tools::OutputGuard guard;
    // The input must be registered before the output is checked, or the guard would not know of
    // it.
    guard.protectFile(options.input, "the file read");
    guard.checkFile(options.output);
}

}  // namespace

void runPictureInfo(const std::string& scr) {
    const std::string file = course::readWholeFile(scr, course::kPictureFileLimit);
    const std::vector<std::uint8_t> bytes(file.begin(), file.end());
    const std::span<const std::uint8_t> data = course::pictureData(bytes, kAnyPictureCapacity, scr);
    // Sized to the data so the unchecked copy below stays within it. The width and height are read
    // only after the copy, since they come from the image's own bytes.
    course::PictureImage image(data.size());
    std::copy(data.begin(), data.end(), image.bytes().begin());
    const course::PixelSize size{image.widthPixels(), image.height()};

    // Both words are stored low byte first: 0x00 then 0xB8 gives 0xB800, printed in decimal as
    // 47104.
    const int segment = bytes[1] | (bytes[2] << 8);
    const int offset = bytes[3] | (bytes[4] << 8);
    std::cout << course::printable(scr) << '\n'
              << "  width:      " << size.width << " pixels (widthBits " << image.widthBits()
              << ")\n"
              << "  height:     " << size.height << " pixels\n"
              << "  bytes:      " << data.size() << " after the 7-byte header";
    const std::size_t needed = course::imageBytesNeeded(image.widthBits(), image.height());
    if (needed != data.size())
        std::cout << ", of which its pixels need " << needed;
    std::cout << '\n'
              << "  header:     marker 0xFD, segment " << segment << ", offset " << offset << '\n';
    // The modules find a picture whatever the case of its name.
    const std::string name = std::filesystem::path(scr).filename().string();
    bool anySlot = false;
    for (const course::ModulePicture& entry : course::modulePictures()) {
        // The loop goes on after a match, because several modules may load the same name into
        // slots of different capacity.
        if (!pc::sameIgnoringCase(entry.file.name, name))
            continue;
        anySlot = true;
        std::cout << "  slot:       " << entry.module << ", " << entry.file.name << ", "
                  << entry.file.capacity
                  << " bytes: " << fitText(size, data.size(), entry.file.capacity) << '\n';
    }
    if (!anySlot)
        std::cout << "  slot:       none; no module loads a picture of this name\n";
    // Shown whatever the file's name, unlike the slots above.
    std::cout << "  as a logo:  " << course::kLogoImageCapacity
              << " bytes: " << fitText(size, data.size(), course::kLogoImageCapacity) << '\n';
}

void runPictureImport(const PictureOptions& options) {
    refuseOutputOverInput(options);
    const tools::PixelPicture picture = tools::readPng(
        options.input, coloursOf(options.colours),
        options.byIndex ? tools::ColourMapping::ByIndex : tools::ColourMapping::ByColour);
    // The drawing is fully converted before the output is written, so one that cannot be read
    // leaves an existing output as it was.
    const std::vector<std::uint8_t> bytes = tools::pictureFileBytes(picture);
    course::writeFileAtomically(
        options.output,
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void runPictureExport(const PictureOptions& options) {
    refuseOutputOverInput(options);
    // The largest capacity is used because the picture's size is not known until it is loaded.
    course::PictureImage image(kAnyPictureCapacity);
    course::loadPicture(options.input, image);
    tools::writePng(options.output, tools::pictureFromData(image.bytes()),
                    coloursOf(options.colours));
}

}  // namespace app
