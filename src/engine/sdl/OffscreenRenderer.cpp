/*
 * Owns a surface in memory, a software renderer that draws into it and an SdlRenderDevice on top,
 * made in that order and abandoned at the first failure. A device that exists therefore proves the
 * other two, which is what valid() relies on. Render() draws a world into the surface, while
 * Capture() and PixelAt() read it back after flushing the renderer.
 */
#include "engine/sdl/OffscreenRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/art/PngWriter.h"
#include "engine/log/Log.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// Puts the game area at a size for the length of one drawing and back again afterwards.
class ScreenSizeScope {
  public:
    ScreenSizeScope(int width, int height)
        : savedWidth_(Screen::width()), savedHeight_(Screen::height()) {
        // The screen size is shared by the whole program, so the old one is saved in the
        // initialisers before it is replaced here.
        Screen::SetSize(width, height);
    }
    ~ScreenSizeScope() { Screen::SetSize(savedWidth_, savedHeight_); }
    ScreenSizeScope(const ScreenSizeScope&) = delete;
    ScreenSizeScope& operator=(const ScreenSizeScope&) = delete;

  private:
    int savedWidth_;
    int savedHeight_;
};

}  // namespace

void OffscreenRenderer::SurfaceRelease::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

void OffscreenRenderer::RendererRelease::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}

OffscreenRenderer::OffscreenRenderer(int width, int height, std::filesystem::path artRoot,
                                     std::size_t textureBudget)
    : width_(std::clamp(width, 1, MAX_SIDE)), height_(std::clamp(height, 1, MAX_SIDE)) {
    surface_.reset(
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface_) {
        Log::Error("cannot make a " + std::to_string(width_) + "x" + std::to_string(height_) +
                   " offscreen picture: " + SDL_GetError());
        return;
    }
    // The renderer draws into the surface without owning it. The surface must outlive it, which
    // the order of the members ensures: surface_ is declared first and so released last.
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) {
        Log::Error(std::string("cannot make the offscreen renderer: ") + SDL_GetError());
        return;
    }
    device_ = std::make_unique<SdlRenderDevice>(renderer_.get(), std::move(artRoot), textureBudget);
}

OffscreenRenderer::~OffscreenRenderer() {
    // The device's textures belong to the renderer.
    device_.reset();
}

void OffscreenRenderer::Render(RenderWorld& world) {
    if (!valid()) {
        return;
    }
    ScreenSizeScope size(width_, height_);
    world.Render(*device_);
    SDL_RenderFlush(renderer_.get());
}

RgbaImage OffscreenRenderer::Capture() {
    if (!valid()) {
        return {};
    }
    // SDL may queue draws, so without the flush the surface could lack the latest ones, such as
    // those made by hand through device().
    SDL_RenderFlush(renderer_.get());
    RgbaImage image(width_, height_);
    SDL_LockSurface(surface_.get());
    // Turns the surface's 32-bit words into bytes in the order R, G, B, A. Each side has its own
    // pitch, since rows may be padded.
    SDL_ConvertPixels(width_, height_, surface_->format->format, surface_->pixels, surface_->pitch,
                      SDL_PIXELFORMAT_RGBA32, image.bytes.data(), image.pitch());
    SDL_UnlockSurface(surface_.get());
    return image;
}

RgbaImage::Pixel OffscreenRenderer::PixelAt(int x, int y) {
    if (!valid() || x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {};
    }
    SDL_RenderFlush(renderer_.get());
    SDL_LockSurface(surface_.get());
    // Rows are stored from the top while y counts up: in a picture 100 high, y 0 reads row 99 and
    // y 99 reads row 0.
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) +
                      static_cast<std::ptrdiff_t>(height_ - 1 - y) * surface_->pitch;
    Uint32 word = 0;
    // Copied as bytes, so that neither alignment nor aliasing rules are broken.
    SDL_memcpy(&word, row + x * 4, sizeof word);
    SDL_UnlockSurface(surface_.get());
    RgbaImage::Pixel pixel;
    SDL_GetRGBA(word, surface_->format, &pixel.r, &pixel.g, &pixel.b, &pixel.a);
    return pixel;
}

bool OffscreenRenderer::WritePng(const std::filesystem::path& file) {
    if (!valid()) {
        Log::Error("cannot write the picture " + file.string() + ": no offscreen picture");
        return false;
    }
    return PngWriter::Write(file, Capture());
}

}  // namespace engine
