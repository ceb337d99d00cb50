// Opening SDL's video on the display the environment leads to, and only there.
#include "frontends/window/sdl_video.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <SDL.h>

namespace window {
namespace {

bool environmentNames(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// Whether a Wayland compositor may be listening: the socket WAYLAND_DISPLAY names (a path,
// or a name in XDG_RUNTIME_DIR), or the default one there.
bool waylandReachable() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    if (name != nullptr && name[0] == '/')
        return true;
    if (!environmentNames("XDG_RUNTIME_DIR"))
        return false;
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) /
                                       (environmentNames("WAYLAND_DISPLAY") ? name : "wayland-0"),
                                   error);
}

std::runtime_error noDisplay(const std::string& why) {
    return std::runtime_error("no display could be opened (" + why + ")");
}

// Why neither X nor the console gave a display, when no Wayland socket was there to try.
std::string whyNoDisplay() {
    if (environmentNames("DISPLAY"))
        return std::string("the X display ") + std::getenv("DISPLAY") + " cannot be reached";
    if (environmentNames("WAYLAND_DISPLAY"))
        return std::string("the Wayland display ") + std::getenv("WAYLAND_DISPLAY") +
               " cannot be reached";
    return "neither DISPLAY nor WAYLAND_DISPLAY names one";
}

}  // namespace

SdlVideo::SdlVideo() {
    // Drawing without a graphics card goes straight into the window's own pixels
    // (on x11, memory shared with the X server), not through a GL texture SDL would
    // make for them. SDL_FRAMEBUFFER_ACCELERATION in the environment still chooses.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    // Without a Wayland socket SDL would still try Wayland first, and its library
    // would print a line of its own about XDG_RUNTIME_DIR before the program can say
    // what is wrong: so only X and the console's own display are tried then.
    // SDL_VIDEODRIVER in the environment still chooses.
    const bool wayland = waylandReachable();
    if (!wayland)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,KMSDRM", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (wayland || environmentNames("SDL_VIDEODRIVER"))
            throw noDisplay(SDL_GetError());
        throw noDisplay(whyNoDisplay());
    }
    // Finding no display, SDL falls back on a window that nobody sees; only asked
    // for by name (tests, SDL_VIDEODRIVER=offscreen) is that a window.
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (std::getenv("SDL_VIDEODRIVER") == nullptr && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw noDisplay(whyNoDisplay());
    }
}

SdlVideo::~SdlVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace window
