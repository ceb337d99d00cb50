// Each of pc::kTextColours mapped to the format, opaque where it has alpha.
#include "frontends/window/screen_colours.h"

#include "pc/palette.h"

namespace window {

std::array<std::uint32_t, 16> screenColoursIn(const SDL_PixelFormat& format) {
    std::array<std::uint32_t, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const pc::Rgb rgb = pc::kTextColours[i];
        colours[i] = SDL_MapRGB(&format, static_cast<Uint8>(rgb >> 16),
                                static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb));
    }
    return colours;
}

}  // namespace window
