// SDL's video, open for as long as the window front end lives: on the display the
// environment names (X or Wayland, or the console's own), never on a window nobody sees.
#pragma once

namespace window {

class SdlVideo {
  public:
    // Throws std::runtime_error "no display could be opened (why)" without a display.
    SdlVideo();
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

}  // namespace window
