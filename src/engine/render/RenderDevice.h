#pragma once

#include <string_view>

#include "engine/math/Vec2.h"
#include "engine/render/Color.h"
#include "engine/render/PixelRect.h"

namespace engine {

// How much of a picture is shown: all of it, a part cut off along x or y (bars), or a
// pie-slice sweep around the centre (cooldown dials).
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// One picture to draw, in pixels of the game area (origin bottom left, y up).
struct SpriteDraw {
    std::string_view texture;   // art path relative to assets/art
    Vec2 position;              // where the pivot lands
    Vec2 size;                  // drawn width and height before rotation
    Vec2 pivot{0.5f, 0.5f};     // 0..1 of the size
    float angleDegrees = 0.0f;  // counter-clockwise
    bool flipX = false;
    bool flipY = false;
    Color color;
    float outlineWidth = 0.0f;  // pixels; 0 draws no outline
    Color outlineColor;
    FillMethod fillMethod = FillMethod::None;
    // 0..1: the shown part; horizontal fills grow from the left, vertical from the bottom,
    // radial ones clockwise from the top (counter-clockwise when fillClockwise is false).
    float fillAmount = 1.0f;
    bool fillClockwise = true;
};

// A text, in pixels of the game area; its lines are broken at '\n'.
struct TextDraw {
    std::string_view text;
    Vec2 position;
    // One line's height.
    float pixelHeight = 16.0f;
    // The room it has (0: unbounded). The text arrives fitted to it; what a font sets wider at
    // one pixel size than its measure said is drawn a little smaller rather than outside.
    float maxWidth = 0.0f;
    float maxHeight = 0.0f;
    // Where position sits on the text's box: (0, 0) bottom left ... (1, 1) top right.
    Vec2 anchor{0.5f, 0.5f};
    float angleDegrees = 0.0f;
    Color color;
    bool bold = false;
    float outlineWidth = 0.0f;  // pixels; 0 draws no outline
    Color outlineColor;
};

// Where draw calls end up: a window, an offscreen picture, or a recorder in tests.
class RenderDevice {
  public:
    virtual ~RenderDevice() = default;
    virtual PixelRect area() const = 0;
    // A frame's drawing comes between these two: a device may keep what stays the same from
    // one frame to the next.
    virtual void BeginFrame() {}
    virtual void EndFrame() {}
    virtual void Clear(const PixelRect& rect, const Color& color) = 0;
    // Only what falls inside the clip is drawn; the full area by default.
    virtual void SetClip(const PixelRect& rect) = 0;
    virtual void DrawSprite(const SpriteDraw& sprite) = 0;
    virtual void DrawText(const TextDraw& text) = 0;
};

}  // namespace engine
