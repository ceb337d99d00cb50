// The PNG writer. libpng reports errors by longjmp; they are turned into an exception
// only after libpng's structures have been released.
#include "frontends/headless/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace headless {
namespace {

// Lets the unique_ptr in writePng close the file on every way out, exceptions included. The result
// of fclose is dropped here, which is why writePng flushes and checks beforehand.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Returns false when libpng gave up; everything it allocated is released either way.
bool encode(std::FILE* file, int width, int height, std::span<const std::uint32_t> rgba) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    // Filled before setjmp, so a longjmp from libpng never skips the vector's construction or
    // destruction. The entries point into `rgba`; no pixels are copied.
    std::vector<png_const_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[y] =
            reinterpret_cast<png_const_bytep>(rgba.data() + static_cast<std::size_t>(y) * width);
    // Turns true only after the last libpng call that can jump. A local changed between setjmp and
    // longjmp would have an indeterminate value, but on a jump this one is still the unchanged
    // false.
    bool written = false;
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        // The file holds three bytes a pixel and the rows four; the filler setting makes libpng
        // skip the fourth. It is a write transformation, so it comes after the header is written
        // and before the rows.
        png_set_filler(png, 0, PNG_FILLER_AFTER);
        png_write_rows(png, const_cast<png_bytepp>(rows.data()), height);
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    return written;
}

}  // namespace

void writePng(const std::filesystem::path& file, int width, int height,
              std::span<const std::uint32_t> rgba) {
    // encode relies on this check to keep its row pointers inside `rgba`: 640 x 400 needs exactly
    // 256000 entries. The signs are tested first, since a negative size cast to size_t would
    // become huge. A mismatch throws before fopen can empty an existing file.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw std::runtime_error("screenshot " + file.string() + ": picture size does not match");
    }
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.string().c_str(), "wb"));
    if (!out)
        throw std::runtime_error("screenshot " + file.string() + ": cannot open for writing");
    // The last bytes may still sit in stdio's buffer, so a full disk can show up only at the
    // flush.
    if (!encode(out.get(), width, height, rgba) || std::fflush(out.get()) != 0) {
        throw std::runtime_error("screenshot " + file.string() + ": could not write the PNG");
    }
}

}  // namespace headless
