// The 16 colours of the emulated screen as a window's or a texture's own 32-bit pixels,
// so that rendering writes them straight, with no pass converting the pixels.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

namespace window {

std::array<std::uint32_t, 16> screenColoursIn(const SDL_PixelFormat& format);

}  // namespace window
