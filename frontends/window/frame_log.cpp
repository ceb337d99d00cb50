// The frame log's file, opened once, written a line a frame. Wall-clock time (not the
// steady clock) so that a script can compare it with its own.
#include "frontends/window/frame_log.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "pc/font.h"

namespace window {
namespace {

// Whether the screen shows more than one colour (the cursor aside): a page is drawn.
bool showsContent(const pc::Adapter& adapter) {
    if (adapter.isGraphics()) {
        // Eight pixels at a time: the log is written every frame while it is measured.
        const auto& pixels = adapter.pixels();
        static_assert(pc::kPixelCount % sizeof(std::uint64_t) == 0);
        constexpr std::uint64_t kColourBits = 0x0303030303030303u;
        const std::uint64_t first = (pixels.front() & 3) * 0x0101010101010101u;
        for (std::size_t i = 0; i < pixels.size(); i += sizeof(std::uint64_t)) {
            std::uint64_t eight;
            std::memcpy(&eight, pixels.data() + i, sizeof eight);
            if ((eight & kColourBits) != first)
                return true;
        }
        return false;
    }
    // Which characters put ink in their cell: a space or a blank does not.
    static const std::array<bool, 256> inked = [] {
        std::array<bool, 256> table{};
        for (int code = 0; code < 256; ++code) {
            const pc::Glyph& rows = pc::glyph(static_cast<std::uint8_t>(code));
            table[code] =
                std::any_of(rows.begin(), rows.end(), [](std::uint8_t bits) { return bits != 0; });
        }
        return table;
    }();
    const int firstBackground = (adapter.cell(0, 0).attribute >> 4) & 7;
    for (int row = 0; row < pc::kTextRows; ++row) {
        for (int column = 0; column < adapter.columns(); ++column) {
            const pc::Cell& cell = adapter.cell(row, column);
            const int background = (cell.attribute >> 4) & 7;
            if (background != firstBackground ||
                (inked[cell.character] && (cell.attribute & 15) != background))
                return true;
        }
    }
    return false;
}

}  // namespace

FrameLog::FrameLog(const std::filesystem::path& file) {
    if (file.empty())
        return;
    file_ = std::fopen(file.c_str(), "a");
    if (file_ == nullptr)
        throw std::runtime_error("cannot open the frame log " + file.string());
}

FrameLog::~FrameLog() {
    if (file_ != nullptr)
        std::fclose(file_);
}

void FrameLog::framePresented(int frameNumber, const pc::Adapter& shown) {
    if (file_ == nullptr)
        return;
    using namespace std::chrono;
    const auto now = duration_cast<microseconds>(system_clock::now().time_since_epoch());
    // Formatted by hand: printf's machinery was a good part of what a frame cost.
    const auto writeNumber = [this](long long number) {
        std::array<char, 24> digits;
        const char* end = std::to_chars(digits.begin(), digits.end(), number).ptr;
        std::fwrite(digits.data(), 1, static_cast<std::size_t>(end - digits.data()), file_);
    };
    std::fputs("frame ", file_);
    writeNumber(frameNumber);
    std::fputc(' ', file_);
    writeNumber(static_cast<long long>(now.count()));
    std::fputs(showsContent(shown) ? " content\n" : " blank\n", file_);
    std::fflush(file_);
}

}  // namespace window
