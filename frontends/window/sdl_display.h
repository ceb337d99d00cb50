// The window itself: an SDL window and renderer showing the emulated screen in its 4:3
// picture, letterboxed, and switching between a window and the full screen. The screen is
// rendered straight into a streaming texture in the texture's own pixel format; the
// renderer scales it (with a graphics card where there is one, in software otherwise).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <SDL.h>

#include "pc/render.h"

namespace window {

class SdlDisplay {
  public:
    // Opens the window `scale` times the 4:3 picture (0: the largest that fits the
    // desktop). Throws std::runtime_error when no window can be opened.
    SdlDisplay(const std::string& title, int scale, bool fullScreen);
    ~SdlDisplay();
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    // Draws the adapter's screen in the blink phase into the window and shows it.
    void present(const pc::Adapter& adapter, pc::BlinkPhase phase);
    // Shows the window black, before there is a screen to show.
    void presentBlank();
    void toggleFullScreen();
    // A window one whole scale bigger (+1) or smaller (-1), within the desktop; nothing
    // on the full screen.
    void changeScale(int step);
    void setTitle(const std::string& title);
    std::string title() const;

    // From now on every presented frame is also read back from the window, as its
    // output pixels (RGBA as pc::RenderedScreen), for tests and screenshots.
    void keepPresentedFrames() { keepFrames_ = true; }
    const pc::RenderedScreen& lastPresentedFrame() const { return lastFrame_; }

  private:
    void prepareTexture(int width);
    void readBack();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    // The 16 colours as the texture's pixels.
    std::array<std::uint32_t, 16> textureColours_{};
    bool keepFrames_ = false;
    pc::RenderedScreen lastFrame_;
};

}  // namespace window
