// Drawing with a graphics card: the emulated screen is rendered straight into a streaming
// texture in the texture's own pixel format, and the renderer scales it into the picture
// by its nearest pixel.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

#include "frontends/window/painter.h"

namespace window {

class TexturePainter : public Painter {
  public:
    // A renderer that draws with a graphics card, or the one SDL_RENDER_DRIVER in the
    // environment names; none when the machine has no graphics card or its driver draws
    // on the processor (Mesa's llvmpipe under Xvfb), where SurfacePainter does better.
    static SDL_Renderer* acceleratedRenderer(SDL_Window* window);

    // Takes `renderer` over.
    TexturePainter(SDL_Window* window, SDL_Renderer* renderer);
    ~TexturePainter() override;
    TexturePainter(const TexturePainter&) = delete;
    TexturePainter& operator=(const TexturePainter&) = delete;

    void paint(const pc::Adapter& adapter, pc::BlinkPhase phase, bool whole) override;
    void paintBlank() override;

  private:
    void readBack(pc::RenderedScreen& out);
    void prepareTexture(int width);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    // The 16 colours as the texture's pixels.
    std::array<std::uint32_t, 16> textureColours_{};
};

}  // namespace window
