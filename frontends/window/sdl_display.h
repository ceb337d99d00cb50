// The window itself: an SDL window showing the emulated screen in its 4:3 picture,
// letterboxed, and switching between a window and the full screen. A Painter draws the
// screen: the graphics card scales it where the machine has one; otherwise the processor
// writes it into the window's own pixels, only the rows that changed.
#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "frontends/window/painter.h"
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
    // `whole`: the window lost what it showed (exposed, resized, full screen).
    void present(const pc::Adapter& adapter, pc::BlinkPhase phase, bool whole);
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
    void keepPresentedFrames() { painter_->keepPaintedFrames(lastFrame_); }
    const pc::RenderedScreen& lastPresentedFrame() const { return lastFrame_; }

  private:
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Painter> painter_;
    pc::RenderedScreen lastFrame_;
};

}  // namespace window
