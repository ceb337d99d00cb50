// The screen rows that pc::ScreenRenderer rewrote are scaled into the window's pixels and
// go to the display as a few rectangles.
#include "frontends/window/surface_painter.h"

#include "frontends/window/screen_colours.h"

namespace window {
namespace {

// Changed rows this close together go out as one rectangle: each rectangle is a
// request of its own to the display.
constexpr int kLargestJoinedGap = 8;

class SurfaceLock {
  public:
    explicit SurfaceLock(SDL_Surface* surface) : surface_(surface) {
        // Only some surfaces need locking. The flag remembers that a lock was really taken, so the
        // destructor unlocks nothing else.
        locked_ = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
    }
    ~SurfaceLock() {
        if (locked_)
            SDL_UnlockSurface(surface_);
    }
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;

  private:
    SDL_Surface* surface_;
    bool locked_ = false;
};

}  // namespace

bool SurfacePainter::suits(SDL_Window* window) {
    const SDL_Surface* surface = SDL_GetWindowSurface(window);
    return surface != nullptr && surface->format->BytesPerPixel == 4;
}

// Compares this frame's surface, screen width, pixel format and picture with those the scaler and
// colours were made for. A difference in one of them rebuilds the scaler and returns true, and
// paint then renders every row again.
bool SurfacePainter::prepare(SDL_Surface* surface, int sourceWidth) {
    bool fresh = surface != surface_ || !scaler_ || scaler_->sourceWidth() != sourceWidth;
    // The pixels kept in frame_ are in the old format too, so new colours alone would not do: the
    // whole screen has to be rendered again.
    if (surface->format->format != surfaceFormat_) {
        surfaceFormat_ = surface->format->format;
        colours_ = screenColoursIn(*surface->format);
        fresh = true;
    }
    const PictureRect picture = fitPicture(surface->w, surface->h);
    // The scaler is looked into only when fresh is false, which already means that it exists.
    if (!fresh && scaler_->picture() == picture)
        return false;
    surface_ = surface;
    scaler_.emplace(sourceWidth, pc::kRenderedHeight, picture);
    return true;
}

// A run's end is one past its last row, so row minus end counts the unwritten rows between. With
// rows 10, 11 and 19 written, the run 10 to 12 meets a gap of 7 and grows to 10 to 20; row 29
// would then be 9 away and start a new run. The unwritten rows taken in are scaled again from
// frame_, which still holds their pixels.
std::vector<RowSpan> SurfacePainter::writtenRows(const pc::ScreenRenderer::Rows& written) const {
    std::vector<RowSpan> runs;
    for (int row = 0; row < pc::kRenderedHeight; ++row) {
        if (!written[static_cast<std::size_t>(row)])
            continue;
        if (!runs.empty() && row - runs.back().end <= kLargestJoinedGap)
            runs.back().end = row + 1;
        else
            runs.push_back({row, row + 1});
    }
    return runs;
}

// Top and bottom strips span the full width, and the side strips fill only the height between
// them. The right and bottom sizes are what remains, so they take the odd pixel: a 1001x700
// surface has a 640x480 picture at x 180, with 180 columns to its left and 181 to its right.
void SurfacePainter::fillBorders(SDL_Surface* surface) const {
    const PictureRect& picture = scaler_->picture();
    const int w = surface->w;
    const int h = surface->h;
    const SDL_Rect borders[] = {
        {0, 0, w, picture.y},
        {0, picture.y + picture.height, w, h - picture.y - picture.height},
        {0, picture.y, picture.x, picture.height},
        {picture.x + picture.width, picture.y, w - picture.x - picture.width, picture.height},
    };
    SDL_FillRects(surface, borders, 4, SDL_MapRGB(surface->format, 0, 0, 0));
}

void SurfacePainter::paint(const pc::Adapter& adapter, pc::BlinkPhase phase, bool whole) {
    // Asked for anew each frame, because SDL replaces the surface when the window is resized.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        // No pixels this time (a window being remade): the next frame draws it all.
        scaler_.reset();
        return;
    }
    const int width = pc::renderedWidth(adapter);
    // prepare stands first so that it runs even when the caller already wants the whole window;
    // the other way round, the short circuit would skip it.
    whole = prepare(surface, width) || whole;
    frame_.resize(static_cast<std::size_t>(width) * pc::kRenderedHeight);
    const std::vector<RowSpan> changed = writtenRows(
        renderer_.render(adapter, phase, pc::PixelTarget{frame_.data(), width, colours_}, whole));
    if (!changed.empty()) {
        std::vector<SDL_Rect> rects;
        {
            // The inner block ends the lock before the update calls below, since a surface is to
            // be unlocked when it is shown.
            const SurfaceLock lock(surface);
            if (whole)
                fillBorders(surface);
            auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
            // SDL gives the pitch in bytes and the scaler steps in pixels. It may exceed the
            // surface's width, as rows can be padded.
            const int pitch = surface->pitch / static_cast<int>(sizeof(std::uint32_t));
            const PictureRect& picture = scaler_->picture();
            for (const RowSpan& rows : changed) {
                for (int row = rows.first; row < rows.end; ++row) {
                    scaler_->scaleRow(row, &frame_[static_cast<std::size_t>(row) * width], pixels,
                                      pitch);
                }
                const int top = scaler_->windowRows(rows.first).first;
                const int bottom = scaler_->windowRows(rows.end - 1).end;
                // A run that covers no window row adds no rectangle.
                if (bottom > top)
                    rects.push_back({picture.x, top, picture.width, bottom - top});
            }
        }
        // The borders lie outside the runs' rectangles, so a whole frame sends the entire surface.
        if (whole)
            SDL_UpdateWindowSurface(window_);
        else if (!rects.empty())
            SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    }
    if (keptFrames_ != nullptr)
        readBack(*keptFrames_);
}

void SurfacePainter::paintBlank() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr)
        return;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_UpdateWindowSurface(window_);
    // Without a scaler, the next paint counts as whole and draws over the black, borders included.
    scaler_.reset();
}

void SurfacePainter::readBack(pc::RenderedScreen& out) const {
    if (surface_ == nullptr) {
        out = {};
        return;
    }
    out.width = surface_->w;
    out.height = surface_->h;
    out.pixels.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    const SurfaceLock lock(surface_);
    // Rows are read at the surface's own pitch and written with no padding, as the output holds
    // exactly width times height pixels.
    SDL_ConvertPixels(out.width, out.height, surface_->format->format, surface_->pixels,
                      surface_->pitch, SDL_PIXELFORMAT_RGBA32, out.pixels.data(),
                      out.width * static_cast<int>(sizeof(std::uint32_t)));
}

}  // namespace window
