// Scratch folder and picture files for the fuzz targets: the folder is made once per
// process, and pictures are written in the loader's own format.
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <fstream>

namespace fuzz {
namespace {

void putWord(std::string& bytes, int value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
}

}  // namespace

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
    const int rowBytes = (2 * widthPixels + 7) / 8;
    std::string data;
    putWord(data, 2 * widthPixels);
    putWord(data, height);
    // Four pixels of the colour in every byte.
    const auto packed = static_cast<char>((colour & 3) * 0x55);
    data += std::string(static_cast<std::size_t>(rowBytes * height), packed);
    std::string file(1, static_cast<char>(0xFD));
    putWord(file, 0xB800);
    putWord(file, 0);
    putWord(file, static_cast<int>(data.size()));
    return file + data;
}

}  // namespace fuzz
