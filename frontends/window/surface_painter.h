// Drawing without a graphics card: the emulated screen goes straight into the window's
// own pixels (SDL's window surface), scaled by PictureScaler, and only the screen rows
// that changed since the last frame are rendered, scaled and sent to the display. An animation
// that moves a small picture costs a small part of the window, not all of it.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "frontends/window/painter.h"
#include "frontends/window/picture_scaler.h"
#include "pc/render.h"

namespace window {

class SurfacePainter : public Painter {
  public:
    explicit SurfacePainter(SDL_Window* window) : window_(window) {}

    // Whether the window has pixels of its own of a kind this painter writes (four bytes
    // each); if not, a renderer has to draw instead.
    static bool suits(SDL_Window* window);

    void paint(const pc::Adapter& adapter, pc::BlinkPhase phase, bool whole) override;
    void paintBlank() override;

  private:
    // Makes ready for the surface and screen width of this frame; true when nothing of
    // the last frame can be kept.
    bool prepare(SDL_Surface* surface, int sourceWidth);
    // The runs of screen rows written this frame.
    std::vector<RowSpan> writtenRows(const pc::ScreenRenderer::Rows& written) const;
    void fillBorders(SDL_Surface* surface) const;
    void readBack(pc::RenderedScreen& out) const;

    SDL_Window* window_;
    SDL_Surface* surface_ = nullptr;
    Uint32 surfaceFormat_ = 0;
    std::optional<PictureScaler> scaler_;
    // The 16 colours as the surface's pixels.
    std::array<std::uint32_t, 16> colours_{};
    // The screen as rendered, kept from frame to frame: only what changed is rendered.
    std::vector<std::uint32_t> frame_;
    pc::ScreenRenderer renderer_;
};

}  // namespace window
