// Window, renderer and the screen texture. The texture is scaled by its nearest pixel,
// so text stays sharp; the rows fall on whole output pixels as evenly as they can.
#include "frontends/window/sdl_display.h"

#include <algorithm>
#include <stdexcept>

#include "frontends/window/screen_fit.h"

namespace window {
namespace {

// The window's share of the desktop when it picks its own size.
constexpr int kDesktopSharePercent = 85;

int windowScale(int requested) {
    if (requested > 0)
        return requested;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return 2;
    return largestWholeScale(usable.w * kDesktopSharePercent / 100,
                             usable.h * kDesktopSharePercent / 100);
}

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
    SDL_SetWindowMinimumSize(window_, kPictureWidth, kPictureHeight);
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) {
        SDL_DestroyWindow(window_);
        throw sdlFailure("cannot draw in the window");
    }
}

SdlDisplay::~SdlDisplay() {
    if (texture_ != nullptr)
        SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

void SdlDisplay::prepareTexture(int width) {
    if (texture_ != nullptr && textureWidth_ == width)
        return;
    if (texture_ != nullptr)
        SDL_DestroyTexture(texture_);
    // In the window's own pixel format the scaled copy is a plain stretch; in another
    // format SDL would convert every scaled pixel, instead of the screen's 64000 once.
    textureFormat_ = SDL_GetWindowPixelFormat(window_);
    if (textureFormat_ == SDL_PIXELFORMAT_UNKNOWN)
        textureFormat_ = SDL_PIXELFORMAT_RGBA32;
    texture_ = SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_STREAMING, width,
                                 pc::kRenderedHeight);
    if (texture_ == nullptr)
        throw sdlFailure("cannot make the screen texture");
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    textureWidth_ = width;
}

void SdlDisplay::present(const pc::RenderedScreen& screen) {
    prepareTexture(screen.width);
    void* texturePixels = nullptr;
    int texturePitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &texturePixels, &texturePitch) == 0) {
        SDL_ConvertPixels(screen.width, screen.height, SDL_PIXELFORMAT_RGBA32, screen.pixels.data(),
                          screen.width * static_cast<int>(sizeof(std::uint32_t)), textureFormat_,
                          texturePixels, texturePitch);
        SDL_UnlockTexture(texture_);
    }
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const PictureRect picture = fitPicture(outputWidth, outputHeight);
    const SDL_Rect target{picture.x, picture.y, picture.width, picture.height};
    // Only the borders are filled: clearing the picture's area too would double the
    // work of every frame for nothing.
    const SDL_Rect borders[] = {
        {0, 0, outputWidth, target.y},
        {0, target.y + target.h, outputWidth, outputHeight - target.y - target.h},
        {0, target.y, target.x, target.h},
        {target.x + target.w, target.y, outputWidth - target.x - target.w, target.h},
    };
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRects(renderer_, borders, 4);
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    if (keepFrames_)
        readBack();
    SDL_RenderPresent(renderer_);
}

void SdlDisplay::presentBlank() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
}

void SdlDisplay::toggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlDisplay::readBack() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    lastFrame_.width = width;
    lastFrame_.height = height;
    lastFrame_.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, lastFrame_.pixels.data(),
                         width * static_cast<int>(sizeof(std::uint32_t)));
}

}  // namespace window
