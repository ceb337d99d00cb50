// The renderer's texture, in the window's own pixel format where the renderer takes it,
// so that the scaled copy is a plain stretch with no conversion.
#include "frontends/window/texture_painter.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "frontends/window/screen_colours.h"
#include "frontends/window/screen_fit.h"

namespace window {
namespace {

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

// A renderer that draws on the processor: SDL's own software renderer, or an OpenGL one
// on Mesa's llvmpipe or softpipe (as under Xvfb), slower still and with a driver of a
// hundred megabytes.
bool drawsOnTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0)
        return false;
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0)
        return true;
    if (std::strncmp(info.name, "opengl", 6) != 0)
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

// The texture's pixel format: the window's own where the renderer takes it, else the
// renderer's first 32-bit one.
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

SDL_Renderer* TexturePainter::acceleratedRenderer(SDL_Window* window) {
    if (std::getenv("SDL_RENDER_DRIVER") != nullptr)
        return SDL_CreateRenderer(window, -1, 0);
    if (!graphicsCardPresent())
        return nullptr;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer != nullptr && drawsOnTheProcessor(renderer)) {
        SDL_DestroyRenderer(renderer);
        return nullptr;
    }
    return renderer;
}

TexturePainter::TexturePainter(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), renderer_(renderer) {}

TexturePainter::~TexturePainter() {
    if (texture_ != nullptr)
        SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
}

void TexturePainter::prepareTexture(int width) {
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
    textureColours_ = screenColoursIn(*pixelFormat);
    SDL_FreeFormat(pixelFormat);
}

void TexturePainter::paint(const pc::Adapter& adapter, pc::BlinkPhase phase, bool) {
    // A renderer's picture is not kept from one frame to the next: every frame is whole.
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
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    // Before the present: afterwards the renderer's picture is undefined.
    if (keptFrames_ != nullptr)
        readBack(*keptFrames_);
    SDL_RenderPresent(renderer_);
}

void TexturePainter::paintBlank() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
}

void TexturePainter::readBack(pc::RenderedScreen& out) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    out.width = width;
    out.height = height;
    out.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(),
                         width * static_cast<int>(sizeof(std::uint32_t)));
}

}  // namespace window
