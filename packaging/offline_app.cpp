// The icons are the course's logo picture in its four colours, scaled by a whole number
// onto black; a course without a logo gets the first letter of its title in the PC's
// font. The version is an FNV-1a hash of the package's file names and contents: it only
// has to change when any of them does.
#include "packaging/offline_app.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "framework/atomic_file.h"
#include "framework/course_error.h"
#include "framework/file_io.h"
#include "framework/pictures.h"
#include "framework/read_limits.h"
#include "packaging/web_package.h"
#include "pc/cp437.h"
#include "pc/font.h"
#include "tools/picture_png.h"

namespace packaging {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFilesMark = "[/*FILES*/]";
constexpr const char* kVersionMark = "{{VERSION}}";
constexpr int kIconSizes[] = {192, 512};
// The logo fills at most this share of an icon, so that launchers that round its corners
// cut nothing of it.
constexpr double kLogoShare = 0.8;
// Room for any picture the course may use as its logo.
constexpr std::size_t kAnyPictureCapacity = 65536;

tools::PixelPicture logoOrLetter(const player::CoursePlan& plan) {
    if (!plan.logoFile.empty()) {
        course::PictureImage image(kAnyPictureCapacity);
        course::loadPicture(plan.logoFile, image);
        return tools::pictureFromData(image.bytes());
    }
    const char first = plan.title.empty() ? '?' : plan.title.bytes().front();
    const pc::Glyph& glyph = pc::glyph(static_cast<std::uint8_t>(first));
    tools::PixelPicture letter{pc::kGlyphSize, pc::kGlyphSize, {}};
    for (const std::uint8_t row : glyph)
        for (int bit = 7; bit >= 0; --bit)
            letter.pixels.push_back((row >> bit) & 1 ? 3 : 0);
    return letter;
}

// Scaled by the largest whole number that fits the logo's room, which keeps its pixels
// crisp; a logo larger than the room is shrunk to fit it, pixel by nearest pixel.
tools::PixelPicture iconOf(const tools::PixelPicture& picture, int size) {
    const int room = static_cast<int>(size * kLogoShare);
    const int longest = std::max({picture.width, picture.height, 1});
    const double scale = longest <= room ? room / longest : static_cast<double>(room) / longest;
    const auto scaled = [&](int length) {
        return length == 0 ? 0 : std::max(1, static_cast<int>(length * scale));
    };
    const int width = scaled(picture.width);
    const int height = scaled(picture.height);
    tools::PixelPicture icon{size, size, std::vector<std::uint8_t>(size * size, 0)};
    const int left = (size - width) / 2;
    const int top = (size - height) / 2;
    for (int y = 0; y < height; ++y) {
        const int row = std::min(picture.height - 1, static_cast<int>(y / scale));
        for (int x = 0; x < width; ++x) {
            const int column = std::min(picture.width - 1, static_cast<int>(x / scale));
            icon.pixels[(top + y) * size + left + x] = picture.pixels[row * picture.width + column];
        }
    }
    return icon;
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string versionOf(const fs::path& folder, const std::set<fs::path>& files) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    const auto add = [&](const std::string& bytes) {
        for (const unsigned char byte : bytes)
            hash = (hash ^ byte) * 0x100000001b3ULL;
        hash = (hash ^ 0xff) * 0x100000001b3ULL;
    };
    for (const fs::path& file : files) {
        add(file.generic_string());
        add(readAll(folder / file));
    }
    std::ostringstream hex;
    hex << std::hex << hash;
    return hex.str();
}

void replaceOnce(std::string& text, std::string_view mark, const std::string& by,
                 const fs::path& file) {
    const std::size_t at = text.find(mark);
    if (at == std::string::npos)
        throw course::CourseError(file.string() + ": expected the mark " + std::string(mark) +
                                  " of a web runtime's service worker");
    text.replace(at, mark.size(), by);
}

}  // namespace

void writeOfflineApp(const player::CoursePlan& plan, const fs::path& runtime,
                     const fs::path& folder, std::set<fs::path>& files) {
    const fs::path workerTemplate = runtime / kServiceWorker;
    std::string worker = course::readWholeFile(workerTemplate, course::kWebPageLimit);

    const tools::PixelPicture picture = logoOrLetter(plan);
    const std::string title = pc::cp437ToUtf8(plan.title);
    nlohmann::json manifest = {{"name", title},
                               {"short_name", title},
                               {"start_url", "index.html"},
                               {"scope", "./"},
                               {"display", "standalone"},
                               {"background_color", "#000000"},
                               {"theme_color", "#000000"},
                               {"icons", nlohmann::json::array()}};
    for (const int size : kIconSizes) {
        const std::string name = "icon-" + std::to_string(size) + ".png";
        tools::writePng(folder / name, iconOf(picture, size), tools::PictureColours{});
        manifest["icons"].push_back({{"src", name},
                                     {"sizes", std::to_string(size) + "x" + std::to_string(size)},
                                     {"type", "image/png"}});
        files.insert(name);
    }
    course::writeFileAtomically(folder / "app.webmanifest", manifest.dump(1) + "\n");
    files.insert("app.webmanifest");

    nlohmann::json list = nlohmann::json::array();
    for (const fs::path& file : files)
        list.push_back(file.generic_string());
    replaceOnce(worker, kFilesMark, list.dump(), workerTemplate);
    replaceOnce(worker, kVersionMark, versionOf(folder, files), workerTemplate);
    course::writeFileAtomically(folder / kServiceWorker, worker);
    files.insert(kServiceWorker);
}

}  // namespace packaging
