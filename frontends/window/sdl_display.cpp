// The window and the way of drawing in it: with a graphics card where there is one, into
// the window's own pixels otherwise.
#include "frontends/window/sdl_display.h"

#include <algorithm>
#include <stdexcept>

#include "frontends/window/screen_fit.h"
#include "frontends/window/surface_painter.h"
#include "frontends/window/texture_painter.h"
#include "frontends/window/x11_title.h"

namespace window {
namespace {

// The window's share of the desktop when it picks its own size.
constexpr int kDesktopSharePercent = 85;

// A positive request is taken as it is, even if larger than the desktop; zero or less picks a
// size. With 1920x1080 usable, 85% is 1632x918, which holds 5 pictures across but 3 down, so the
// scale is 3 and the window 960x720.
int windowScale(int requested) {
    if (requested > 0)
        return requested;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return 2;
    return largestWholeScale(usable.w * kDesktopSharePercent / 100,
                             usable.h * kDesktopSharePercent / 100);
}

// Reads SDL's last error when called, so call it before another SDL call can replace the message.
std::runtime_error sdlFailure(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

}  // namespace

SdlDisplay::SdlDisplay(const std::string& title, int scale, bool fullScreen) {
    const int windowScaleFactor = windowScale(scale);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullScreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kPictureWidth * windowScaleFactor,
                               kPictureHeight * windowScaleFactor, flags);
    if (window_ == nullptr)
        throw sdlFailure("cannot open a window");
    publishX11Title(window_, title);
    SDL_SetWindowMinimumSize(window_, kPictureWidth, kPictureHeight);
    // The painters are tried in order of preference, and a TexturePainter takes over the renderer
    // it is given.
    if (SDL_Renderer* renderer = TexturePainter::acceleratedRenderer(window_)) {
        painter_ = std::make_unique<TexturePainter>(window_, renderer);
    } else if (SurfacePainter::suits(window_)) {
        painter_ = std::make_unique<SurfacePainter>(window_);
    } else if (SDL_Renderer* software = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE)) {
        // A window whose pixels are not four bytes each: SDL's renderer converts them.
        painter_ = std::make_unique<TexturePainter>(window_, software);
    } else {
        // A constructor that throws never reaches the destructor, so the window is released here.
        SDL_DestroyWindow(window_);
        throw sdlFailure("cannot draw in the window");
    }
}

SdlDisplay::~SdlDisplay() {
    // The painter goes first because its renderer and texture belong to the window; left to member
    // destruction, it would outlive the window.
    painter_.reset();
    SDL_DestroyWindow(window_);
}

void SdlDisplay::present(const pc::Adapter& adapter, pc::BlinkPhase phase, bool whole) {
    painter_->paint(adapter, phase, whole);
}

void SdlDisplay::presentBlank() {
    painter_->paintBlank();
}

void SdlDisplay::toggleFullScreen() {
    // This flag's mask includes the plain full-screen bit, so either kind of full screen counts.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlDisplay::changeScale(int step) {
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    // Steps from the whole scale that fits the current size, so a hand-resized 1000x700 window
    // counts as 2 and +1 gives 960x720. windowScale(0) is at least 1, which keeps the clamp's
    // bounds in order.
    const int scale = std::clamp(largestWholeScale(width, height) + step, 1, windowScale(0));
    SDL_SetWindowSize(window_, kPictureWidth * scale, kPictureHeight * scale);
}

void SdlDisplay::setTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
    publishX11Title(window_, title);
}

// SDL holds the only copy read here, so setTitle must keep passing the title to SDL as well as to
// X11.
std::string SdlDisplay::title() const {
    return SDL_GetWindowTitle(window_);
}

}  // namespace window
