// Scratch folder and picture files for the fuzz targets: the folder is made once per
// process, and pictures are written as `course picture import` writes them.
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <fstream>
#include <vector>

#include "tools/picture_png.h"

namespace fuzz {

const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("course-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string solidPictureFile(int widthPixels, int height, int colour) {
    const tools::PixelPicture picture{
        widthPixels, height,
        std::vector<std::uint8_t>(static_cast<std::size_t>(widthPixels * height),
                                  static_cast<std::uint8_t>(colour & 3))};
    const std::vector<std::uint8_t> bytes = tools::pictureFileBytes(picture);
    return {bytes.begin(), bytes.end()};
}

}  // namespace fuzz
