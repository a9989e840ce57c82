#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>

#include "engine/art/RgbaImage.h"
#include "engine/sdl/SdlRenderDevice.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class RenderWorld;

// Draws the game into a picture in memory with SDL's software renderer: screenshots, also
// in headless runs, and pixel checks in tests. Needs no display and no SDL_Init.
class OffscreenRenderer {
  public:
    // Each side is clamped to 1..MAX_SIDE. Art paths are relative to artRoot.
    OffscreenRenderer(int width, int height, std::filesystem::path artRoot,
                      std::size_t textureBudget = SdlRenderDevice::DEFAULT_TEXTURE_BUDGET);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    static constexpr int MAX_SIDE = 8192;

    // False when the picture could not be made (the reason is logged); then nothing draws.
    bool valid() const { return device_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    // For drawing by hand; only valid() renderers have one.
    SdlRenderDevice& device() { return *device_; }

    // Draws every camera of the world into the picture. The cameras lay out their views for
    // a game area of this picture's size while it draws.
    void Render(RenderWorld& world);
    // The picture as it stands, rows from the top down.
    RgbaImage Capture();
    // One pixel of the game area: origin bottom left, y up. Outside reads transparent.
    RgbaImage::Pixel PixelAt(int x, int y);
    bool WritePng(const std::filesystem::path& file);

  private:
    struct SurfaceRelease {
        void operator()(SDL_Surface* surface) const;
    };
    struct RendererRelease {
        void operator()(SDL_Renderer* renderer) const;
    };

    int width_;
    int height_;
    std::unique_ptr<SDL_Surface, SurfaceRelease> surface_;
    std::unique_ptr<SDL_Renderer, RendererRelease> renderer_;
    std::unique_ptr<SdlRenderDevice> device_;
};

}  // namespace engine
