// Window, renderer and the screen texture. The texture is scaled by its nearest pixel,
// so text stays sharp; the rows fall on whole output pixels as evenly as they can.
#include "frontends/window/sdl_display.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "frontends/window/screen_fit.h"
#include "pc/palette.h"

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

// Whether the machine has a graphics card a renderer could draw with: on Linux, a DRM
// render node; elsewhere there nearly always is one.
bool graphicsCardPresent() {
#ifdef __linux__
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().starts_with("renderD"))
            return true;
    }
    return false;
#else
    return true;
#endif
}

// An OpenGL renderer that draws on the processor (Mesa's llvmpipe or softpipe, as under
// Xvfb): slower than SDL's own software renderer, with a driver of a hundred megabytes.
bool drawsOnTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    constexpr unsigned kGlRenderer = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
    if (name == nullptr)
        return false;
    const std::string rendererName(reinterpret_cast<const char*>(name));
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
        if (rendererName.find(software) != std::string::npos)
            return true;
    }
    return false;
}

// The renderer: one with a graphics card where the machine has one, SDL's software
// renderer otherwise. SDL_RENDER_DRIVER in the environment still chooses.
SDL_Renderer* createRenderer(SDL_Window* window) {
    const bool chosenByUser = std::getenv("SDL_RENDER_DRIVER") != nullptr;
    if (!graphicsCardPresent())
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer != nullptr && !chosenByUser && drawsOnTheProcessor(renderer)) {
        SDL_DestroyRenderer(renderer);
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
        renderer = SDL_CreateRenderer(window, -1, 0);
    }
    return renderer;
}

// The texture's pixel format: the window's own where the renderer takes it, so that the
// scaled copy is a plain stretch with no conversion; else the renderer's first 32-bit one.
Uint32 textureFormatFor(SDL_Window* window, SDL_Renderer* renderer) {
    const Uint32 windowFormat = SDL_GetWindowPixelFormat(window);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0)
        return SDL_PIXELFORMAT_ARGB8888;
    Uint32 firstWide = SDL_PIXELFORMAT_ARGB8888;
    bool wideSeen = false;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        const Uint32 format = info.texture_formats[i];
        if (SDL_BYTESPERPIXEL(format) != 4 || SDL_ISPIXELFORMAT_FOURCC(format))
            continue;
        if (format == windowFormat)
            return format;
        if (!wideSeen)
            firstWide = format;
        wideSeen = true;
    }
    if (info.num_texture_formats == 0 && SDL_BYTESPERPIXEL(windowFormat) == 4)
        return windowFormat;
    return firstWide;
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
    renderer_ = createRenderer(window_);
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
    const Uint32 format = textureFormatFor(window_, renderer_);
    texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, width,
                                 pc::kRenderedHeight);
    if (texture_ == nullptr)
        throw sdlFailure("cannot make the screen texture");
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    textureWidth_ = width;
    SDL_PixelFormat* pixelFormat = SDL_AllocFormat(format);
    if (pixelFormat == nullptr)
        throw sdlFailure("cannot describe the screen texture's pixels");
    for (std::size_t i = 0; i < textureColours_.size(); ++i) {
        const pc::Rgb rgb = pc::kTextColours[i];
        textureColours_[i] =
            SDL_MapRGBA(pixelFormat, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                        static_cast<Uint8>(rgb), SDL_ALPHA_OPAQUE);
    }
    SDL_FreeFormat(pixelFormat);
}

void SdlDisplay::present(const pc::Adapter& adapter, pc::BlinkPhase phase) {
    prepareTexture(pc::renderedWidth(adapter));
    void* texturePixels = nullptr;
    int texturePitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &texturePixels, &texturePitch) == 0) {
        pc::renderScreen(adapter, phase,
                         pc::PixelTarget{static_cast<std::uint32_t*>(texturePixels),
                                         texturePitch / static_cast<int>(sizeof(std::uint32_t)),
                                         textureColours_});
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

void SdlDisplay::changeScale(int step) {
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const int scale = std::clamp(largestWholeScale(width, height) + step, 1, windowScale(0));
    SDL_SetWindowSize(window_, kPictureWidth * scale, kPictureHeight * scale);
}

void SdlDisplay::setTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

std::string SdlDisplay::title() const {
    return SDL_GetWindowTitle(window_);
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
