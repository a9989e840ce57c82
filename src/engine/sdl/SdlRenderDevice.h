#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/art/LruCache.h"
#include "engine/art/SvgRasterizer.h"
#include "engine/render/RenderDevice.h"
#include "engine/sdl/DrawCommand.h"

struct SDL_Point;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class FontFaces;

// Draws the game through an SDL renderer: a window's, or a software renderer on a surface
// for offscreen pictures (which needs no display). Pictures are rasterised from their SVG at
// about the size they are drawn, rounded up to a size step so that a growing fish stays sharp
// without new pixels every frame; textures not used for longest go first when the cache is
// over its budget. Text is set in DejaVu Sans, found through fontconfig.
//
// The renderer's viewport is the game area; positions arrive with y up and are turned into
// SDL's y-down rows here.
class SdlRenderDevice : public RenderDevice {
  public:
    static constexpr std::size_t DEFAULT_TEXTURE_BUDGET = std::size_t{256} << 20;

    // The renderer stays the caller's and must outlive this device. Art paths are relative to
    // artRoot.
    SdlRenderDevice(SDL_Renderer* renderer, std::filesystem::path artRoot,
                    std::size_t textureBudget = DEFAULT_TEXTURE_BUDGET);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    PixelRect area() const override;
    void BeginFrame() override;
    void EndFrame() override;
    void Clear(const PixelRect& rect, const Color& color) override;
    void SetClip(const PixelRect& rect) override;
    void DrawSprite(const SpriteDraw& sprite) override;
    void DrawText(const TextDraw& text) override;

    // With caching off every picture is drawn the plain way, from scratch in each frame: the
    // picture the caches must keep to, and the cost they save.
    void SetCaching(bool caching) { caching_ = caching; }
    bool caching() const { return caching_; }

    SvgRasterizer& art() { return art_; }
    // Bytes of the cached pictures, outlines and texts.
    std::size_t textureBytes() const { return textures_.cost(); }
    // Pictures and texts turned into pixels so far; drawing the same frame again adds none.
    int rasterizeCount() const { return rasterizeCount_; }

    // What drawing has cost since the last reset: the renderer's draw calls and the pixels they
    // cover inside the clip (a pixel covered twice counts twice).
    struct DrawStats {
        std::int64_t calls = 0;
        double pixels = 0.0;
    };
    const DrawStats& stats() const { return stats_; }
    void ResetStats() { stats_ = {}; }

    // The pixel size a side drawn this long is rasterised at: never smaller, at most a
    // quarter larger.
    static int BucketSide(float pixels);

  private:
    struct TextureRelease {
        void operator()(SDL_Texture* texture) const;
    };
    using TexturePtr = std::unique_ptr<SDL_Texture, TextureRelease>;
    struct Picture {
        TexturePtr texture;
        TexturePtr silhouette;  // made the first time the picture is outlined
        int width = 0;
        int height = 0;
        RgbaImage::Box ink;   // where the picture is not fully transparent
        RgbaImage::Box core;  // a box about the middle where it is opaque
        bool opaque = false;
        // Opaque and of one colour all over.
        bool uniform = false;
        RgbaImage::Pixel colour;
    };

    // The calls as they are made now, whatever the frame before drew.
    void ClearNow(const PixelRect& rect, const Color& color);
    void SetClipNow(const PixelRect& rect);
    void DrawSpriteNow(const SpriteDraw& sprite);
    void DrawTextNow(const TextDraw& text);
    void Make(const DrawCommand& command);
    // Clears the rectangle of a clear held back.
    void FlushClear();
    // Draws the fill held back, leaving out `hidden` (in SDL's rows, whole pixels), which the
    // next picture covers with opaque pixels.
    void FlushFill(const PixelRect& hidden = {});

    // A frame's next call: drawn, or held back while the frame so far is what the still
    // picture shows.
    void Take(DrawCommand command);
    // Draws the calls held back, the frame having turned out other than the still picture.
    void CatchUp();
    void DrawStill();
    // Draws the frame's first calls once more, into the still picture.
    void MakeStill(std::size_t calls);
    bool StartsWithFullClear() const;

    Picture* AcquirePicture(std::string_view artPath, int width, int height);
    SDL_Texture* AcquireSilhouette(Picture& picture, std::string_view artPath);
    Picture* AcquireText(const TextDraw& text, int pixelHeight);
    // The part of a picture stretched to `size` and flipped (SDL_RendererFlip bits), kept so
    // that an upright copy is drawn pixel for pixel: the software renderer would otherwise
    // stretch it anew in every draw, and OpenGL filter every pixel of it; null where the
    // picture is to be drawn as it is.
    SDL_Texture* AcquireStretched(const std::string& pictureKey, SDL_Texture* source,
                                  const SDL_Rect& part, const SDL_Point& size, int flip);
    // Draws a stretched copy landed on `landed`: its opaque `core` (in SDL's rows, whole
    // pixels, inside the landed box) is copied without blending, the rim around it blended.
    void DrawAroundCore(const SDL_Rect& landed, SDL_Texture* stretched, const Color& color,
                        const PixelRect& core);
    TexturePtr Upload(const RgbaImage& image, std::string_view what);
    float AreaHeight() const;
    // Counts one draw call covering `pixels` within the box `bounds` (in SDL's rows, y down),
    // of which only the share inside the clip is drawn.
    void Count(const PixelRect& bounds, float pixels);

    SDL_Renderer* renderer_;
    SvgRasterizer art_;
    LruCache<Picture> textures_;
    std::unique_ptr<FontFaces> fonts_;
    std::string key_;  // reused so that a cache lookup does not allocate
    std::string stretchKey_;
    std::unordered_set<std::string> stretchesSeen_;
    bool caching_ = true;

    // The calls of the frame being drawn and of the one before; how many first calls of each
    // were the same as in the frame before it.
    std::vector<DrawCommand> frame_;
    std::vector<DrawCommand> lastFrame_;
    std::size_t sameAsLast_ = 0;
    std::size_t lastSameAsLast_ = 0;
    bool inFrame_ = false;
    // The picture of a frame's first calls that stayed the same over three frames (a scene
    // standing still under a window): drawn in one copy while a frame begins with those calls.
    struct Still {
        TexturePtr picture;
        std::vector<DrawCommand> calls;
        PixelRect clip;  // the clip the calls leave
    };
    Still still_;
    bool matchingStill_ = false;
    std::size_t held_ = 0;
    bool clearPending_ = false;
    DrawCommand pendingClear_;
    // A fill of one colour (the veil behind a dialog), held back like a clear: the opaque body
    // of the panel drawn next hides much of it.
    struct HeldFill {
        PixelRect box;  // in SDL's rows
        std::uint8_t r = 0;
        std::uint8_t g = 0;
        std::uint8_t b = 0;
        std::uint8_t a = 0;
        bool blend = false;
    };
    bool fillPending_ = false;
    HeldFill pendingFill_;
    int rasterizeCount_ = 0;
    PixelRect clip_;  // in SDL's rows; empty until the first SetClip
    bool clipped_ = false;
    DrawStats stats_;
};

}  // namespace engine
