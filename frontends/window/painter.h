// How the emulated screen gets into the window: through a renderer that scales it on the
// graphics card (TexturePainter), or into the window's own pixels by the processor
// (SurfacePainter).
#pragma once

#include "pc/render.h"

namespace window {

class Painter {
  public:
    virtual ~Painter() = default;
    // Shows the adapter's screen in the blink phase. `whole`: the window lost what it
    // showed (exposed, resized, switched to the full screen).
    virtual void paint(const pc::Adapter& adapter, pc::BlinkPhase phase, bool whole) = 0;
    // Shows the window black, before there is a screen to show.
    virtual void paintBlank() = 0;

    // From now on every painted frame is also read back from the window into `frames`,
    // as its output pixels (RGBA, pc::RenderedScreen's order), for tests and screenshots.
    void keepPaintedFrames(pc::RenderedScreen& frames) { keptFrames_ = &frames; }

  protected:
    pc::RenderedScreen* keptFrames_ = nullptr;
};

}  // namespace window
