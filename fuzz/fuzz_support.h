// What the fuzz targets share: a scratch folder of the process's own for the readers
// that take a file, and the few ways of turning fuzz bytes into texts and files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

// A folder under the temporary folder, made on first use and kept for the whole run;
// one per process, so parallel fuzzing jobs never share files.
const std::filesystem::path& scratchFolder();

void writeFile(const std::filesystem::path& file, std::string_view bytes);

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A picture file (marker, header, image) of one colour, `widthPixels` by `height`.
std::string solidPictureFile(int widthPixels, int height, int colour);

}  // namespace fuzz
