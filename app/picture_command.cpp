// course picture import|export|info: picture files from PNG drawings, back to PNG, and a
// description of a picture file with the slots (module images) its name is loaded into.
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/commands.h"
#include "framework/atomic_file.h"
#include "framework/course_state.h"
#include "framework/file_io.h"
#include "framework/pictures.h"
#include "framework/printable_text.h"
#include "modules/registry.h"
#include "pc/text_compare.h"
#include "tools/picture_png.h"

namespace {

// Large enough for any picture file.
constexpr std::size_t kAnyPictureCapacity = course::kLargestPictureData;

struct ColourOptions {
    int palette = 1;
    int background = 0;
    bool bright = false;

    tools::PictureColours colours() const { return {background, palette, bright}; }
};

void addColourOptions(CLI::App* command, ColourOptions& options) {
    command->add_option("--palette", options.palette, "Graphics palette 0 or 1")
        ->check(CLI::Range(0, 1))
        ->capture_default_str();
    command->add_option("--background", options.background, "Background colour 0..15")
        ->check(CLI::Range(0, 15))
        ->capture_default_str();
    command->add_flag("--bright", options.bright, "The palette's high-intensity colours");
}

void importPicture(const std::string& png, const std::string& output, const ColourOptions& options,
                   bool byIndex) {
    const tools::PixelPicture picture =
        tools::readPng(png, options.colours(),
                       byIndex ? tools::ColourMapping::ByIndex : tools::ColourMapping::ByColour);
    const std::vector<std::uint8_t> bytes = tools::pictureFileBytes(picture);
    course::writeFileAtomically(
        output, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void exportPicture(const std::string& scr, const std::string& png, const ColourOptions& options) {
    course::PictureImage image(kAnyPictureCapacity);
    course::loadPicture(scr, image);
    tools::writePng(png, tools::pictureFromData(image.bytes()), options.colours());
}

// "fits", or why not in an author's terms.
std::string fitText(const course::PixelSize& size, std::size_t length, std::size_t capacity) {
    if (length <= capacity)
        return "fits";
    if (course::imageBytesNeeded(2 * size.width, size.height) <= capacity)
        return "does not fit with the bytes past its pixels; import the drawing again";
    return "does not fit: " + course::tooBigForSlot(size, capacity);
}

void describePicture(const std::string& scr) {
    const std::string file = course::readWholeFile(scr, course::kPictureFileLimit);
    const std::vector<std::uint8_t> bytes(file.begin(), file.end());
    const std::span<const std::uint8_t> data = course::pictureData(bytes, kAnyPictureCapacity, scr);
    course::PictureImage image(data.size());
    std::copy(data.begin(), data.end(), image.bytes().begin());
    const course::PixelSize size{image.widthPixels(), image.height()};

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
        if (!pc::sameIgnoringCase(entry.file.name, name))
            continue;
        anySlot = true;
        std::cout << "  slot:       " << entry.module << ", " << entry.file.name << ", "
                  << entry.file.capacity
                  << " bytes: " << fitText(size, data.size(), entry.file.capacity) << '\n';
    }
    if (!anySlot)
        std::cout << "  slot:       none; no module loads a picture of this name\n";
    std::cout << "  as a logo:  " << course::kLogoImageCapacity
              << " bytes: " << fitText(size, data.size(), course::kLogoImageCapacity) << '\n';
}

}  // namespace

void addPictureCommand(CLI::App& app) {
    CLI::App* picture = app.add_subcommand("picture", "Import, export and describe picture files");
    picture->require_subcommand(1);

    struct Options {
        std::string input;
        std::string output;
        ColourOptions colours;
        bool byIndex = false;
    };
    auto import = std::make_shared<Options>();
    CLI::App* importCommand = picture->add_subcommand(
        "import", "Turn a PNG drawn in a palette's colours into a picture file");
    importCommand->add_option("IN", import->input, "PNG to read")->required();
    importCommand->add_option("OUT", import->output, "Picture file (.SCR) to write")->required();
    addColourOptions(importCommand, import->colours);
    importCommand->add_flag("--by-index", import->byIndex,
                            "Take an indexed PNG's palette entries 0-3 as colours 0-3, "
                            "whatever colours the entries have");
    importCommand->callback([import] {
        importPicture(import->input, import->output, import->colours, import->byIndex);
    });

    auto exportOptions = std::make_shared<Options>();
    CLI::App* exportCommand = picture->add_subcommand("export", "Turn a picture file into a PNG");
    exportCommand->add_option("IN", exportOptions->input, "Picture file (.SCR) to read")
        ->required();
    exportCommand->add_option("OUT", exportOptions->output, "PNG to write")->required();
    addColourOptions(exportCommand, exportOptions->colours);
    exportCommand->callback([exportOptions] {
        exportPicture(exportOptions->input, exportOptions->output, exportOptions->colours);
    });

    auto info = std::make_shared<std::string>();
    CLI::App* infoCommand = picture->add_subcommand("info", "Describe a picture file");
    infoCommand->add_option("FILE", *info, "Picture file (.SCR)")->required();
    infoCommand->callback([info] { describePicture(*info); });
}
