#include "engine/sdl/SdlRenderDevice.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/sdl/FontFaces.h"

namespace engine {
namespace {

constexpr float BUCKET_STEP = 1.25f;
constexpr float SMALLEST_BUCKET = 8.0f;
constexpr int LARGEST_SIDE = 4096;
constexpr int LARGEST_TEXT_PIXELS = 512;
// Sizes of stretched copies seen once are forgotten past this many.
constexpr std::size_t MOST_STRETCHES_SEEN = 4096;
// An opaque body of more pixels than this is worth the four more calls of copying it apart
// from its blended rim.
constexpr float MOST_PIXELS_BLENDED_WHOLE = 128.0f * 128.0f;
// A still picture pays for itself once it stands in for more calls than this.
constexpr std::size_t MOST_CALLS_DRAWN_PLAIN = 8;

Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(Mathf::Clamp01(channel) * 255.0f));
}

void ApplyColor(SDL_Texture* texture, const Color& color) {
    SDL_SetTextureColorMod(texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
    SDL_SetTextureAlphaMod(texture, ToByte(color.a));
}

// What one draw call covers: its box in SDL's rows and the pixels of its own shape.
struct Coverage {
    PixelRect box;
    float area = 0.0f;
};

// Where one sprite lands in SDL's terms (y down, angles clockwise), with the part of the
// picture it shows: the picture less its empty margins (fewer pixels to blend), cut short
// by a bar's fill, or a fan of triangles for a sweep.
class SpritePlacement {
  public:
    SpritePlacement(const SpriteDraw& sprite, float areaHeight, int textureWidth, int textureHeight,
                    const RgbaImage::Box& ink)
        : angle_(-sprite.angleDegrees), textureWidth_(textureWidth), textureHeight_(textureHeight) {
        float width = std::fabs(sprite.size.x);
        float height = std::fabs(sprite.size.y);
        flipX_ = sprite.flipX != (sprite.size.x < 0.0f);
        flipY_ = sprite.flipY != (sprite.size.y < 0.0f);
        flip_ = static_cast<SDL_RendererFlip>((flipX_ ? SDL_FLIP_HORIZONTAL : 0) |
                                              (flipY_ ? SDL_FLIP_VERTICAL : 0));
        whole_ = {sprite.position.x - sprite.pivot.x * width,
                  areaHeight - sprite.position.y - (1.0f - sprite.pivot.y) * height, width, height};
        pivot_ = {sprite.pivot.x * width, (1.0f - sprite.pivot.y) * height};
        scaleX_ = width / static_cast<float>(textureWidth);
        scaleY_ = height / static_cast<float>(textureHeight);

        // One texel of margin keeps the smooth fade at the picture's edge when it is scaled.
        SDL_Rect texture{0, 0, textureWidth, textureHeight};
        SDL_Rect inked{ink.x - 1, ink.y - 1, ink.width + 2, ink.height + 2};
        SDL_Rect shown{};
        if (ink.empty() || !SDL_IntersectRect(&texture, &inked, &shown)) {
            return;
        }
        float amount = Mathf::Clamp01(sprite.fillAmount);
        if (sprite.fillMethod != FillMethod::None && amount < 1.0f) {
            SDL_Rect cut = texture;
            if (sprite.fillMethod == FillMethod::Horizontal) {
                // Grows from the left of the drawn rectangle, whichever way the picture is
                // flipped.
                cut.w = static_cast<int>(std::lround(textureWidth * amount));
                cut.x = flipX_ ? textureWidth - cut.w : 0;
            } else if (sprite.fillMethod == FillMethod::Vertical) {
                cut.h = static_cast<int>(std::lround(textureHeight * amount));
                cut.y = flipY_ ? 0 : textureHeight - cut.h;
            } else {
                MakeSweep(amount, sprite.fillClockwise);
                return;
            }
            SDL_Rect both{};
            if (!SDL_IntersectRect(&shown, &cut, &both)) {
                return;
            }
            shown = both;
        }
        Show(shown);
    }

    bool empty() const { return vertexCount_ == 0 && (source_.w <= 0 || source_.h <= 0); }

    // SDL's software renderer lands a copy on whole pixels, cutting the fractions off its
    // place and size, and stretches and flips the shown part to that size in a scratch
    // picture on every draw.
    bool upright() const { return vertexCount_ == 0 && std::fmod(angle_, 360.0) == 0.0; }
    const SDL_Rect& source() const { return source_; }
    SDL_RendererFlip flip() const { return flip_; }
    SDL_Point landedSize() const {
        return {static_cast<int>(target_.w), static_cast<int>(target_.h)};
    }

    // Where an upright copy is sure to be opaque, in SDL's rows on whole pixels: the picture's
    // opaque `core` (in its own pixels) where it lands, less a margin for the filtering at its
    // edge and the fraction of a pixel a renderer that filters may land it off.
    PixelRect OpaqueOnScreen(const RgbaImage::Box& core) const {
        constexpr int MARGIN = 3;
        const int left = std::max(core.x, source_.x);
        const int right = std::min(core.x + core.width, source_.x + source_.w);
        const int top = std::max(core.y, source_.y);
        const int bottom = std::min(core.y + core.height, source_.y + source_.h);
        if (!upright() || right <= left || bottom <= top) {
            return {};
        }
        float fromX = static_cast<float>(left - source_.x);
        float toX = static_cast<float>(right - source_.x);
        float fromY = static_cast<float>(top - source_.y);
        float toY = static_cast<float>(bottom - source_.y);
        if (flipX_) {
            std::tie(fromX, toX) = std::pair(source_.w - toX, source_.w - fromX);
        }
        if (flipY_) {
            std::tie(fromY, toY) = std::pair(source_.h - toY, source_.h - fromY);
        }
        const SDL_Point size = landedSize();
        const float scaleX = static_cast<float>(size.x) / static_cast<float>(source_.w);
        const float scaleY = static_cast<float>(size.y) / static_cast<float>(source_.h);
        const float x0 =
            static_cast<float>(static_cast<int>(target_.x)) + std::ceil(fromX * scaleX) + MARGIN;
        const float x1 =
            static_cast<float>(static_cast<int>(target_.x)) + std::floor(toX * scaleX) - MARGIN;
        const float y0 =
            static_cast<float>(static_cast<int>(target_.y)) + std::ceil(fromY * scaleY) + MARGIN;
        const float y1 =
            static_cast<float>(static_cast<int>(target_.y)) + std::floor(toY * scaleY) - MARGIN;
        if (x1 <= x0 || y1 <= y0) {
            return {};
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

    // Whether an upright copy lands on every pixel of the rectangle (of the game area, y up).
    bool Covers(const PixelRect& rect, float areaHeight) const {
        float left = std::trunc(target_.x);
        float top = std::trunc(target_.y);
        float right = left + std::trunc(target_.w);
        float bottom = top + std::trunc(target_.h);
        float rectTop = areaHeight - rect.y - rect.height;
        return left <= rect.x && top <= rectTop && right >= rect.x + rect.width &&
               bottom >= rectTop + rect.height;
    }

    // The whole pixels an upright copy lands on (in SDL's rows).
    SDL_Rect Landed() const {
        const SDL_Point size = landedSize();
        return {static_cast<int>(target_.x), static_cast<int>(target_.y), size.x, size.y};
    }

    // Where an upright copy lands, as a box to fill (in SDL's rows).
    PixelRect FillBox() const { return {target_.x, target_.y, target_.w, target_.h}; }

    // Draws `stretched`, the shown part already stretched to the landed size and flipped, in
    // place of the picture: pixel for pixel, on the whole pixels the software renderer would
    // land it on, so that a renderer that filters (OpenGL) reads one texel per pixel.
    Coverage DrawStretched(SDL_Renderer* renderer, SDL_Texture* stretched, const Color& color,
                           SDL_FPoint offset) const {
        ApplyColor(stretched, color);
        const SDL_Point size = landedSize();
        SDL_FRect landed{static_cast<float>(static_cast<int>(target_.x + offset.x)),
                         static_cast<float>(static_cast<int>(target_.y + offset.y)),
                         static_cast<float>(size.x), static_cast<float>(size.y)};
        SDL_RenderCopyF(renderer, stretched, nullptr, &landed);
        return CopyCoverage(landed);
    }

    // Draws the picture and tells what it covered.
    Coverage Draw(SDL_Renderer* renderer, SDL_Texture* texture, const Color& color,
                  SDL_FPoint offset) {
        if (vertexCount_ == 0) {
            ApplyColor(texture, color);
            SDL_FRect shifted{target_.x + offset.x, target_.y + offset.y, target_.w, target_.h};
            SDL_RenderCopyExF(renderer, texture, &source_, &shifted, angle_, &center_, flip_);
            return CopyCoverage(shifted);
        }
        // Triangles take their tint from the corners, not from the texture.
        ApplyColor(texture, Color::White());
        SDL_Color tint{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
        std::array<SDL_Vertex, MAX_FAN> shifted;
        for (int i = 0; i < vertexCount_; ++i) {
            shifted[i] = fan_[i];
            shifted[i].position.x += offset.x;
            shifted[i].position.y += offset.y;
            shifted[i].color = tint;
        }
        std::array<int, (MAX_FAN - 2) * 3> indices;
        int indexCount = 0;
        for (int i = 1; i + 1 < vertexCount_; ++i) {
            indices[indexCount++] = 0;
            indices[indexCount++] = i;
            indices[indexCount++] = i + 1;
        }
        SDL_RenderGeometry(renderer, texture, shifted.data(), vertexCount_, indices.data(),
                           indexCount);
        return FanCoverage(shifted.data());
    }

  private:
    // The centre, the start, four corners at most, and the end.
    static constexpr int MAX_FAN = 7;

    // The rectangle turned about its centre point: its box, and its own area.
    Coverage CopyCoverage(const SDL_FRect& target) const {
        float radians = static_cast<float>(angle_) * Mathf::DEG_TO_RAD;
        float cosine = std::fabs(std::cos(radians));
        float sine = std::fabs(std::sin(radians));
        float width = target.w * cosine + target.h * sine;
        float height = target.w * sine + target.h * cosine;
        float middleX = target.x + target.w * 0.5f;
        float middleY = target.y + target.h * 0.5f;
        return {{middleX - width * 0.5f, middleY - height * 0.5f, width, height},
                target.w * target.h};
    }

    Coverage FanCoverage(const SDL_Vertex* vertices) const {
        float left = vertices[0].position.x;
        float right = left;
        float top = vertices[0].position.y;
        float bottom = top;
        float twiceArea = 0.0f;
        for (int i = 0; i < vertexCount_; ++i) {
            const SDL_FPoint& here = vertices[i].position;
            const SDL_FPoint& next = vertices[(i + 1) % vertexCount_].position;
            left = std::min(left, here.x);
            right = std::max(right, here.x);
            top = std::min(top, here.y);
            bottom = std::max(bottom, here.y);
            twiceArea += here.x * next.y - next.x * here.y;
        }
        return {{left, top, right - left, bottom - top}, std::fabs(twiceArea) * 0.5f};
    }

    // Draws only this part of the texture, where it falls in the whole picture.
    void Show(const SDL_Rect& source) {
        source_ = source;
        float left = static_cast<float>(flipX_ ? textureWidth_ - source.x - source.w : source.x);
        float top = static_cast<float>(flipY_ ? textureHeight_ - source.y - source.h : source.y);
        target_ = {whole_.x + left * scaleX_, whole_.y + top * scaleY_, source.w * scaleX_,
                   source.h * scaleY_};
        center_ = {pivot_.x - left * scaleX_, pivot_.y - top * scaleY_};
    }

    // u, v: 0..1 across the whole picture, v up.
    void AddFanPoint(float u, float v) {
        float localX = u * whole_.w - pivot_.x;
        float localY = (1.0f - v) * whole_.h - pivot_.y;
        float radians = static_cast<float>(angle_) * Mathf::DEG_TO_RAD;
        float cosine = std::cos(radians);
        float sine = std::sin(radians);
        SDL_Vertex& vertex = fan_[vertexCount_++];
        vertex.position = {whole_.x + pivot_.x + localX * cosine - localY * sine,
                           whole_.y + pivot_.y + localX * sine + localY * cosine};
        vertex.tex_coord = {flipX_ ? 1.0f - u : u, flipY_ ? v : 1.0f - v};
    }

    // A pie slice from the top of the picture's centre, turning clockwise on screen (or
    // against the clock) through the given share of a full turn.
    void MakeSweep(float amount, bool clockwise) {
        AddFanPoint(0.5f, 0.5f);
        float side = clockwise ? 1.0f : -1.0f;
        auto edgePoint = [&](float degrees) {
            float radians = degrees * Mathf::DEG_TO_RAD;
            float dx = side * std::sin(radians);
            float dy = std::cos(radians);
            float reach = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
            AddFanPoint(0.5f + dx * reach, 0.5f + dy * reach);
        };
        float end = amount * 360.0f;
        edgePoint(0.0f);
        for (float corner = 45.0f; corner < end; corner += 90.0f) {
            edgePoint(corner);
        }
        edgePoint(end);
    }

    SDL_FRect whole_{};
    SDL_FPoint pivot_{};  // from the whole picture's top left
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    SDL_FRect target_{};
    SDL_FPoint center_{};  // from the target's top left
    SDL_Rect source_{};
    double angle_ = 0.0;
    int textureWidth_ = 1;
    int textureHeight_ = 1;
    bool flipX_ = false;
    bool flipY_ = false;
    SDL_RendererFlip flip_ = SDL_FLIP_NONE;
    std::array<SDL_Vertex, MAX_FAN> fan_{};
    int vertexCount_ = 0;
};

struct SurfaceRelease {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

}  // namespace

void SdlRenderDevice::TextureRelease::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, std::filesystem::path artRoot,
                                 std::size_t textureBudget)
    : renderer_(renderer),
      art_(std::move(artRoot)),
      textures_(textureBudget),
      fonts_(std::make_unique<FontFaces>()) {}

SdlRenderDevice::~SdlRenderDevice() = default;

int SdlRenderDevice::BucketSide(float pixels) {
    if (!(pixels > SMALLEST_BUCKET)) {
        return std::max(1, static_cast<int>(std::ceil(std::max(pixels, 1.0f))));
    }
    pixels = std::min(pixels, static_cast<float>(LARGEST_SIDE));
    float steps = std::ceil(std::log(pixels / SMALLEST_BUCKET) / std::log(BUCKET_STEP) - 1e-4f);
    float side = std::ceil(SMALLEST_BUCKET * std::pow(BUCKET_STEP, steps));
    return std::min(LARGEST_SIDE,
                    std::max(static_cast<int>(side), static_cast<int>(std::ceil(pixels))));
}

PixelRect SdlRenderDevice::area() const {
    SDL_Rect viewport{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer_, &viewport);
    return {0.0f, 0.0f, static_cast<float>(viewport.w), static_cast<float>(viewport.h)};
}

float SdlRenderDevice::AreaHeight() const {
    return area().height;
}

void SdlRenderDevice::Clear(const PixelRect& rect, const Color& color) {
    Take(DrawCommand::Clear(rect, color));
}

void SdlRenderDevice::SetClip(const PixelRect& rect) {
    Take(DrawCommand::Clip(rect));
}

void SdlRenderDevice::DrawSprite(const SpriteDraw& sprite) {
    Take(DrawCommand::Sprite(sprite));
}

void SdlRenderDevice::DrawText(const TextDraw& text) {
    Take(DrawCommand::Text(text));
}

void SdlRenderDevice::Make(const DrawCommand& command) {
    switch (command.kind()) {
        case DrawCommand::Kind::Clip:
            FlushClear();
            FlushFill();
            SetClipNow(command.rect());
            break;
        case DrawCommand::Kind::Clear:
            FlushClear();
            FlushFill();
            if (inFrame_) {
                // Held back: an opaque picture drawn over all of it next makes it needless.
                clearPending_ = true;
                pendingClear_ = command;
            } else {
                ClearNow(command.rect(), command.color());
            }
            break;
        case DrawCommand::Kind::Sprite:
            DrawSpriteNow(command.sprite());
            break;
        case DrawCommand::Kind::Text:
            FlushClear();
            FlushFill();
            DrawTextNow(command.text());
            break;
    }
}

void SdlRenderDevice::FlushClear() {
    if (clearPending_) {
        clearPending_ = false;
        ClearNow(pendingClear_.rect(), pendingClear_.color());
    }
}

void SdlRenderDevice::FlushFill(const PixelRect& hidden) {
    if (!fillPending_) {
        return;
    }
    fillPending_ = false;
    const HeldFill& fill = pendingFill_;
    SDL_SetRenderDrawBlendMode(renderer_, fill.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, fill.r, fill.g, fill.b, fill.a);
    auto draw = [this](const PixelRect& box) {
        if (box.width > 0.0f && box.height > 0.0f) {
            SDL_FRect rect{box.x, box.y, box.width, box.height};
            SDL_RenderFillRectF(renderer_, &rect);
            Count(box, box.width * box.height);
        }
    };
    // What the clip lets show of it; the parts around the hidden box are cut on whole pixels,
    // which every renderer fills alike, so only a fill whose shown part has whole-pixel edges
    // is cut.
    const PixelRect inside = clipped_ ? clip_ : PixelRect{0.0f, 0.0f, area().width, area().height};
    const float left = std::max(fill.box.x, inside.x);
    const float top = std::max(fill.box.y, inside.y);
    const float right = std::min(fill.box.x + fill.box.width, inside.x + inside.width);
    const float bottom = std::min(fill.box.y + fill.box.height, inside.y + inside.height);
    const bool whole = left == std::floor(left) && top == std::floor(top) &&
                       right == std::floor(right) && bottom == std::floor(bottom);
    const float holeLeft = std::max(left, hidden.x);
    const float holeTop = std::max(top, hidden.y);
    const float holeRight = std::min(right, hidden.x + hidden.width);
    const float holeBottom = std::min(bottom, hidden.y + hidden.height);
    if (!whole || holeRight <= holeLeft || holeBottom <= holeTop) {
        draw(fill.box);
        return;
    }
    draw({left, top, right - left, holeTop - top});
    draw({left, holeBottom, right - left, bottom - holeBottom});
    draw({left, holeTop, holeLeft - left, holeBottom - holeTop});
    draw({holeRight, holeTop, right - holeRight, holeBottom - holeTop});
}

void SdlRenderDevice::BeginFrame() {
    inFrame_ = caching_;
    frame_.clear();
    sameAsLast_ = 0;
    held_ = 0;
    matchingStill_ = inFrame_ && still_.picture != nullptr;
}

void SdlRenderDevice::Take(DrawCommand command) {
    if (!inFrame_) {
        Make(command);
        return;
    }
    const std::size_t index = frame_.size();
    frame_.push_back(std::move(command));
    const DrawCommand& call = frame_.back();
    if (sameAsLast_ == index && index < lastFrame_.size() && lastFrame_[index] == call) {
        ++sameAsLast_;
    }
    if (matchingStill_) {
        if (index < still_.calls.size() && still_.calls[index] == call) {
            if (++held_ == still_.calls.size()) {
                DrawStill();
                matchingStill_ = false;
            }
            return;
        }
        // The scene moves again: what was held back is drawn the plain way, and the still
        // picture goes.
        matchingStill_ = false;
        CatchUp();
        still_.calls.clear();
    }
    Make(call);
}

void SdlRenderDevice::CatchUp() {
    for (std::size_t i = 0; i < held_; ++i) {
        Make(frame_[i]);
    }
    held_ = 0;
}

void SdlRenderDevice::EndFrame() {
    if (!inFrame_) {
        return;
    }
    if (matchingStill_) {
        CatchUp();
        still_.calls.clear();
    }
    FlushClear();
    FlushFill();
    inFrame_ = false;
    // First calls that stayed the same over the last three frames are likely to stay: they
    // are drawn once more into a picture, and from the next frame on that picture stands in
    // for them.
    const std::size_t steady = std::min(sameAsLast_, lastSameAsLast_);
    if (steady >= MOST_CALLS_DRAWN_PLAIN && steady > still_.calls.size() && StartsWithFullClear()) {
        MakeStill(steady);
    }
    lastSameAsLast_ = sameAsLast_;
    std::swap(frame_, lastFrame_);
}

bool SdlRenderDevice::StartsWithFullClear() const {
    const PixelRect whole = area();
    return frame_.size() >= 2 && frame_[0].kind() == DrawCommand::Kind::Clip &&
           frame_[0].rect() == whole && frame_[1].kind() == DrawCommand::Kind::Clear &&
           frame_[1].rect() == whole && frame_[1].color().a >= 1.0f;
}

void SdlRenderDevice::MakeStill(std::size_t calls) {
    const PixelRect whole = area();
    const int width = static_cast<int>(whole.width);
    const int height = static_cast<int>(whole.height);
    int pictureWidth = 0;
    int pictureHeight = 0;
    if (still_.picture) {
        SDL_QueryTexture(still_.picture.get(), nullptr, nullptr, &pictureWidth, &pictureHeight);
    }
    if (pictureWidth != width || pictureHeight != height) {
        still_.picture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_TARGET, width, height));
    }
    still_.calls.clear();
    if (!still_.picture) {
        return;
    }
    const bool wasClipped = clipped_;
    const PixelRect clip = clip_;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, still_.picture.get());
    for (std::size_t i = 0; i < calls; ++i) {
        Make(frame_[i]);
        if (frame_[i].kind() == DrawCommand::Kind::Clip) {
            still_.clip = frame_[i].rect();
        }
    }
    // What is held back belongs in the picture.
    FlushClear();
    FlushFill();
    SDL_SetRenderTarget(renderer_, previous);
    clipped_ = wasClipped;
    clip_ = clip;
    still_.calls.assign(frame_.begin(), frame_.begin() + static_cast<std::ptrdiff_t>(calls));
}

void SdlRenderDevice::DrawStill() {
    SetClipNow(area());
    SDL_SetTextureBlendMode(still_.picture.get(), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, still_.picture.get(), nullptr, nullptr);
    const PixelRect whole = area();
    Count({0.0f, 0.0f, whole.width, whole.height}, whole.width * whole.height);
    SetClipNow(still_.clip);
}

void SdlRenderDevice::ClearNow(const PixelRect& rect, const Color& color) {
    SDL_FRect box{rect.x, AreaHeight() - rect.y - rect.height, rect.width, rect.height};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b),
                           ToByte(color.a));
    SDL_RenderFillRectF(renderer_, &box);
    Count({box.x, box.y, box.w, box.h}, box.w * box.h);
}

void SdlRenderDevice::Count(const PixelRect& bounds, float pixels) {
    ++stats_.calls;
    if (!(bounds.width > 0.0f && bounds.height > 0.0f)) {
        return;
    }
    PixelRect inside = clipped_ ? clip_ : PixelRect{0.0f, 0.0f, area().width, area().height};
    float width =
        std::min(bounds.x + bounds.width, inside.x + inside.width) - std::max(bounds.x, inside.x);
    float height =
        std::min(bounds.y + bounds.height, inside.y + inside.height) - std::max(bounds.y, inside.y);
    if (width > 0.0f && height > 0.0f) {
        stats_.pixels +=
            static_cast<double>(pixels) * (width * height) / (bounds.width * bounds.height);
    }
}

void SdlRenderDevice::SetClipNow(const PixelRect& rect) {
    if (!std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.width) ||
        !std::isfinite(rect.height)) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        clipped_ = false;
        return;
    }
    float height = AreaHeight();
    int left = static_cast<int>(std::lround(rect.x));
    int right = static_cast<int>(std::lround(rect.x + rect.width));
    int top = static_cast<int>(std::lround(height - rect.y - rect.height));
    int bottom = static_cast<int>(std::lround(height - rect.y));
    SDL_Rect clip{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    SDL_RenderSetClipRect(renderer_, &clip);
    clip_ = {static_cast<float>(clip.x), static_cast<float>(clip.y), static_cast<float>(clip.w),
             static_cast<float>(clip.h)};
    clipped_ = true;
}

SdlRenderDevice::TexturePtr SdlRenderDevice::Upload(const RgbaImage& image, std::string_view what) {
    TexturePtr texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, image.width, image.height));
    if (!texture) {
        Log::ErrorOnce("cannot make a " + std::to_string(image.width) + "x" +
                       std::to_string(image.height) + " texture for \"" + std::string(what) +
                       "\": " + SDL_GetError());
        return texture;
    }
    std::vector<std::uint8_t> converted(image.bytes.size());
    SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.bytes.data(),
                      image.pitch(), SDL_PIXELFORMAT_ARGB8888, converted.data(), image.pitch());
    SDL_UpdateTexture(texture.get(), nullptr, converted.data(), image.pitch());
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

SdlRenderDevice::Picture* SdlRenderDevice::AcquirePicture(std::string_view artPath, int width,
                                                          int height) {
    key_.assign("p:");
    key_.append(artPath);
    key_.push_back('#');
    key_.append(std::to_string(width));
    key_.push_back('x');
    key_.append(std::to_string(height));
    if (Picture* cached = textures_.Find(key_)) {
        return cached->texture ? cached : nullptr;
    }
    ++rasterizeCount_;
    Picture picture;
    picture.width = width;
    picture.height = height;
    RgbaImage image = art_.Rasterize(artPath, width, height);
    picture.ink = image.InkBounds();
    picture.opaque = image.IsOpaque();
    picture.uniform = picture.opaque && image.IsUniform();
    picture.core = image.OpaqueCore();
    if (picture.uniform) {
        picture.colour = image.At(0, 0);
    }
    picture.texture = Upload(image, artPath);
    std::size_t cost = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    Picture& kept = textures_.Insert(key_, std::move(picture), cost);
    return kept.texture ? &kept : nullptr;
}

SDL_Texture* SdlRenderDevice::AcquireSilhouette(Picture& picture, std::string_view artPath) {
    if (!picture.silhouette) {
        ++rasterizeCount_;
        picture.silhouette =
            Upload(art_.Rasterize(artPath, picture.width, picture.height).Silhouette(), artPath);
        textures_.AddCost(key_, static_cast<std::size_t>(picture.width) *
                                    static_cast<std::size_t>(picture.height) * 4);
    }
    return picture.silhouette.get();
}

void SdlRenderDevice::DrawSpriteNow(const SpriteDraw& sprite) {
    if (sprite.texture.empty()) {
        return;
    }
    float width = std::fabs(sprite.size.x);
    float height = std::fabs(sprite.size.y);
    bool outlined = std::isfinite(sprite.outlineWidth) && sprite.outlineWidth > 0.0f &&
                    sprite.outlineColor.a > 0.0f;
    bool filled = sprite.fillMethod == FillMethod::None || sprite.fillAmount > 0.0f;
    bool finite = std::isfinite(width) && std::isfinite(height) &&
                  std::isfinite(sprite.position.x) && std::isfinite(sprite.position.y) &&
                  std::isfinite(sprite.angleDegrees);
    if (!finite || width < 0.5f || height < 0.5f || !filled ||
        (sprite.color.a <= 0.0f && !outlined)) {
        return;
    }
    // Nothing of a sprite wholly outside the game area would show: skip its rasterising too.
    PixelRect bounds = area();
    float reach = std::hypot(std::max(sprite.pivot.x, 1.0f - sprite.pivot.x) * width,
                             std::max(sprite.pivot.y, 1.0f - sprite.pivot.y) * height) +
                  (outlined ? sprite.outlineWidth : 0.0f);
    if (sprite.position.x + reach < bounds.x || sprite.position.x - reach > bounds.width ||
        sprite.position.y + reach < bounds.y || sprite.position.y - reach > bounds.height) {
        return;
    }
    Picture* picture = AcquirePicture(sprite.texture, BucketSide(width), BucketSide(height));
    if (picture == nullptr) {
        return;
    }
    SpritePlacement placement(sprite, bounds.height, picture->width, picture->height, picture->ink);
    if (placement.empty()) {
        return;
    }
    if (fillPending_) {
        const bool hides = !outlined && sprite.color.a >= 1.0f &&
                           sprite.fillMethod == FillMethod::None && !picture->core.empty();
        FlushFill(hides ? placement.OpaqueOnScreen(picture->core) : PixelRect{});
    }
    if (clearPending_) {
        const bool hidesClear = !outlined && picture->opaque && sprite.color.a >= 1.0f &&
                                sprite.fillMethod == FillMethod::None && placement.upright() &&
                                placement.Covers(pendingClear_.rect(), bounds.height);
        if (hidesClear) {
            clearPending_ = false;
        } else {
            FlushClear();
        }
    }
    const std::string pictureKey = key_;
    auto stretchedOf = [this, &placement](const std::string& key, SDL_Texture* source) {
        return placement.upright() ? AcquireStretched(key, source, placement.source(),
                                                      placement.landedSize(), placement.flip())
                                   : nullptr;
    };
    if (outlined) {
        SDL_Texture* silhouette = AcquireSilhouette(*picture, sprite.texture);
        SDL_Texture* stretched =
            silhouette != nullptr ? stretchedOf(pictureKey + "|o", silhouette) : nullptr;
        if (silhouette != nullptr) {
            // Copies of the filled shape pushed out all around, behind the picture, leave a rim
            // of the outline's width; wide rims need more copies to stay round.
            int directions = sprite.outlineWidth > 3.0f ? 16 : 8;
            for (int i = 0; i < directions; ++i) {
                float turn = 2.0f * Mathf::PI * static_cast<float>(i) / directions;
                SDL_FPoint offset{std::cos(turn) * sprite.outlineWidth,
                                  std::sin(turn) * sprite.outlineWidth};
                Coverage covered =
                    stretched != nullptr
                        ? placement.DrawStretched(renderer_, stretched, sprite.outlineColor, offset)
                        : placement.Draw(renderer_, silhouette, sprite.outlineColor, offset);
                Count(covered.box, covered.area);
            }
        }
    }
    if (sprite.color.a > 0.0f) {
        // An opaque picture drawn upright covers what is behind: copying beats blending.
        bool covers = picture->opaque && sprite.color.a >= 1.0f &&
                      std::fmod(sprite.angleDegrees, 360.0f) == 0.0f &&
                      sprite.fillMethod != FillMethod::Radial360;
        SDL_BlendMode blend = covers ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        Coverage covered{};
        if (caching_ && picture->uniform && placement.upright()) {
            // A picture of one colour (the veil behind a dialog) is a filled rectangle: no
            // texture to read, and nothing to stretch. It is held back until the next call
            // shows how much of it stays in sight.
            pendingFill_ = {placement.FillBox(),
                            ToByte(picture->colour.r / 255.0f * sprite.color.r),
                            ToByte(picture->colour.g / 255.0f * sprite.color.g),
                            ToByte(picture->colour.b / 255.0f * sprite.color.b),
                            ToByte(sprite.color.a),
                            blend == SDL_BLENDMODE_BLEND};
            fillPending_ = true;
            if (!inFrame_) {
                FlushFill();
            }
            return;
        }
        SDL_Texture* stretched = stretchedOf(pictureKey, picture->texture.get());
        const PixelRect core = stretched != nullptr && blend == SDL_BLENDMODE_BLEND &&
                                       sprite.color.a >= 1.0f &&
                                       sprite.fillMethod == FillMethod::None
                                   ? placement.OpaqueOnScreen(picture->core)
                                   : PixelRect{};
        if (core.width * core.height >= MOST_PIXELS_BLENDED_WHOLE) {
            DrawAroundCore(placement.Landed(), stretched, sprite.color, core);
            return;
        }
        if (stretched != nullptr) {
            SDL_SetTextureBlendMode(stretched, blend);
            covered = placement.DrawStretched(renderer_, stretched, sprite.color, {0.0f, 0.0f});
        } else {
            SDL_SetTextureBlendMode(picture->texture.get(), blend);
            covered = placement.Draw(renderer_, picture->texture.get(), sprite.color, {0.0f, 0.0f});
        }
        Count(covered.box, covered.area);
    }
}

void SdlRenderDevice::DrawAroundCore(const SDL_Rect& landed, SDL_Texture* stretched,
                                     const Color& color, const PixelRect& core) {
    ApplyColor(stretched, color);
    auto part = [this, &landed, stretched](int x, int y, int width, int height,
                                           SDL_BlendMode blend) {
        if (width <= 0 || height <= 0) {
            return;
        }
        SDL_SetTextureBlendMode(stretched, blend);
        const SDL_Rect source{x - landed.x, y - landed.y, width, height};
        const SDL_FRect target{static_cast<float>(x), static_cast<float>(y),
                               static_cast<float>(width), static_cast<float>(height)};
        SDL_RenderCopyF(renderer_, stretched, &source, &target);
        Count({target.x, target.y, target.w, target.h}, target.w * target.h);
    };
    const int left = static_cast<int>(core.x);
    const int top = static_cast<int>(core.y);
    const int right = left + static_cast<int>(core.width);
    const int bottom = top + static_cast<int>(core.height);
    const int landedRight = landed.x + landed.w;
    const int landedBottom = landed.y + landed.h;
    part(landed.x, landed.y, landed.w, top - landed.y, SDL_BLENDMODE_BLEND);
    part(landed.x, bottom, landed.w, landedBottom - bottom, SDL_BLENDMODE_BLEND);
    part(landed.x, top, left - landed.x, bottom - top, SDL_BLENDMODE_BLEND);
    part(right, top, landedRight - right, bottom - top, SDL_BLENDMODE_BLEND);
    part(left, top, right - left, bottom - top, SDL_BLENDMODE_NONE);
}

SDL_Texture* SdlRenderDevice::AcquireStretched(const std::string& pictureKey, SDL_Texture* source,
                                               const SDL_Rect& part, const SDL_Point& size,
                                               int flip) {
    if (!caching_) {
        return nullptr;
    }
    if (size.x <= 0 || size.y <= 0 || (size.x == part.w && size.y == part.h && flip == 0)) {
        return nullptr;
    }
    stretchKey_.assign(pictureKey);
    for (int number : {part.x, part.y, part.w, part.h, size.x, size.y, flip}) {
        stretchKey_.push_back(':');
        stretchKey_.append(std::to_string(number));
    }
    if (Picture* cached = textures_.Find(stretchKey_)) {
        return cached->texture.get();
    }
    // A size seen once is most likely a step of a growth or a slide: only a size drawn again
    // is worth keeping.
    if (stretchesSeen_.size() > MOST_STRETCHES_SEEN) {
        stretchesSeen_.clear();
    }
    if (stretchesSeen_.insert(stretchKey_).second) {
        return nullptr;
    }
    TexturePtr stretched(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, size.x, size.y));
    if (!stretched) {
        return nullptr;
    }
    // The same stretch and flip the renderer would make in its scratch picture, made once.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, stretched.get());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    ApplyColor(source, Color::White());
    SDL_Rect whole{0, 0, size.x, size.y};
    SDL_RenderCopyEx(renderer_, source, &part, &whole, 0.0, nullptr,
                     static_cast<SDL_RendererFlip>(flip));
    SDL_SetRenderTarget(renderer_, previous);
    // Changing targets forgets the clip.
    if (clipped_) {
        SDL_Rect clip{static_cast<int>(clip_.x), static_cast<int>(clip_.y),
                      static_cast<int>(clip_.width), static_cast<int>(clip_.height)};
        SDL_RenderSetClipRect(renderer_, &clip);
    }
    SDL_SetTextureBlendMode(stretched.get(), SDL_BLENDMODE_BLEND);
    // Drawn pixel for pixel, a copy needs no filtering, which is most of the cost of a textured
    // pixel on a CPU rasteriser.
    SDL_SetTextureScaleMode(stretched.get(), SDL_ScaleModeNearest);
    Picture picture;
    picture.texture = std::move(stretched);
    picture.width = size.x;
    picture.height = size.y;
    std::size_t cost = static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4;
    return textures_.Insert(stretchKey_, std::move(picture), cost).texture.get();
}

SdlRenderDevice::Picture* SdlRenderDevice::AcquireText(const TextDraw& text, int pixelHeight) {
    int align = text.anchor.x < 0.25f   ? TTF_WRAPPED_ALIGN_LEFT
                : text.anchor.x > 0.75f ? TTF_WRAPPED_ALIGN_RIGHT
                                        : TTF_WRAPPED_ALIGN_CENTER;
    key_.assign("t:");
    key_.append(std::to_string(pixelHeight));
    key_.push_back(text.bold ? 'b' : 'r');
    key_.push_back(static_cast<char>('0' + align));
    key_.push_back(':');
    key_.append(text.text);
    if (Picture* cached = textures_.Find(key_)) {
        return cached->texture ? cached : nullptr;
    }
    FontFaces::Face* face = fonts_->Get(text.bold);
    if (face == nullptr) {
        return nullptr;
    }
    ++rasterizeCount_;
    int points = std::max(1, static_cast<int>(std::lround(pixelHeight / face->heightPerPoint)));
    TTF_SetFontSize(face->font.get(), points);
    TTF_SetFontWrappedAlign(face->font.get(), align);
    std::string line(text.text);
    SDL_Color white{255, 255, 255, 255};
    std::unique_ptr<SDL_Surface, SurfaceRelease> surface(
        line.find('\n') == std::string::npos
            ? TTF_RenderUTF8_Blended(face->font.get(), line.c_str(), white)
            : TTF_RenderUTF8_Blended_Wrapped(face->font.get(), line.c_str(), white, 0));
    Picture picture;
    if (surface) {
        picture.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
        picture.width = surface->w;
        picture.height = surface->h;
    }
    if (picture.texture) {
        SDL_SetTextureBlendMode(picture.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(picture.texture.get(), SDL_ScaleModeLinear);
    }
    // A text that cannot be set (nothing but zero-width characters, say) is remembered as
    // empty so it is not tried again every frame.
    std::size_t cost =
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4 +
        key_.size();
    Picture& kept = textures_.Insert(key_, std::move(picture), cost);
    return kept.texture ? &kept : nullptr;
}

void SdlRenderDevice::DrawTextNow(const TextDraw& text) {
    bool finite = std::isfinite(text.pixelHeight) && std::isfinite(text.position.x) &&
                  std::isfinite(text.position.y) && std::isfinite(text.angleDegrees);
    if (!finite || text.text.empty() || text.color.a <= 0.0f || text.pixelHeight < 1.0f) {
        return;
    }
    // Text is set at its drawn size so it stays sharp; only huge text is set smaller and
    // stretched.
    int pixelHeight = static_cast<int>(
        std::lround(std::min(text.pixelHeight, static_cast<float>(LARGEST_TEXT_PIXELS))));
    Picture* picture = AcquireText(text, pixelHeight);
    if (picture == nullptr) {
        return;
    }
    float stretch = pixelHeight < LARGEST_TEXT_PIXELS
                        ? 1.0f
                        : std::min(text.pixelHeight, static_cast<float>(LARGEST_SIDE)) /
                              static_cast<float>(pixelHeight);
    float width = static_cast<float>(picture->width) * stretch;
    float height = static_cast<float>(picture->height) * stretch;
    // Glyph advances are rounded to whole pixels at small sizes, so a text fitted by its
    // measure can come out a pixel or two wider than its room: then it is drawn that little
    // smaller.
    float fit = 1.0f;
    if (text.maxWidth > 0.0f && width > text.maxWidth) {
        fit = text.maxWidth / width;
    }
    if (text.maxHeight > 0.0f && height > text.maxHeight) {
        fit = std::min(fit, text.maxHeight / height);
    }
    width *= fit;
    height *= fit;
    SDL_FRect target{text.position.x - text.anchor.x * width,
                     AreaHeight() - text.position.y - (1.0f - text.anchor.y) * height, width,
                     height};
    SDL_FPoint center{text.anchor.x * width, (1.0f - text.anchor.y) * height};
    bool outlined =
        std::isfinite(text.outlineWidth) && text.outlineWidth > 0.0f && text.outlineColor.a > 0.0f;
    if (outlined) {
        // The letters are set in white, so copies tinted in the outline's colour and pushed
        // out all around, behind the text, leave a rim; wide rims need more copies to stay
        // round.
        ApplyColor(picture->texture.get(), text.outlineColor);
        int directions = text.outlineWidth > 3.0f ? 16 : 8;
        for (int i = 0; i < directions; ++i) {
            float turn = 2.0f * Mathf::PI * static_cast<float>(i) / directions;
            SDL_FRect pushed{target.x + std::cos(turn) * text.outlineWidth,
                             target.y + std::sin(turn) * text.outlineWidth, target.w, target.h};
            SDL_RenderCopyExF(renderer_, picture->texture.get(), nullptr, &pushed,
                              -text.angleDegrees, &center, SDL_FLIP_NONE);
            Count({pushed.x, pushed.y, pushed.w, pushed.h}, pushed.w * pushed.h);
        }
    }
    ApplyColor(picture->texture.get(), text.color);
    SDL_RenderCopyExF(renderer_, picture->texture.get(), nullptr, &target, -text.angleDegrees,
                      &center, SDL_FLIP_NONE);
    Count({target.x, target.y, target.w, target.h}, target.w * target.h);
}

}  // namespace engine
