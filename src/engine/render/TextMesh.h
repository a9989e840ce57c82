#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Bounds.h"
#include "engine/math/Vec2.h"
#include "engine/render/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextFit.h"

namespace engine {

// Text in the world: one line height is `characterSize` world units, scaled with the object.
class TextMesh : public Renderer {
  public:
    // Three rows of three, top to bottom: where the anchor lies on the text follows from the
    // order.
    // clang-format off
    enum class Anchor {
        UpperLeft, UpperCenter, UpperRight,
        MiddleLeft, MiddleCenter, MiddleRight,
        LowerLeft, LowerCenter, LowerRight
    };
    // clang-format on
    using Overflow = TextFit::Overflow;

    std::string text;
    float characterSize = 0.5f;
    Color color;
    Anchor anchor = Anchor::MiddleCenter;
    bool bold = false;
    // A rim around every letter, so that the text reads on light and dark ground alike.
    // The width is a share of the line height, so the rim grows and shrinks with the text;
    // the rim fades with the text's alpha. None while the colour is fully clear.
    Color outlineColor = Color::Clear();
    float outlineWidth = 0.0f;
    // The room the text has, in the units of characterSize (so scaled with the object as the
    // text is), laid around the anchor as the text is; a side of 0 is unbounded. A text that
    // does not fit is drawn smaller, or wrapped first (see TextFit).
    Vec2 box;
    Overflow overflow = Overflow::Shrink;

    // The text as it is drawn: measured with the metrics of the font it is drawn in, broken
    // and sized to fit its box.
    const TextFit::Result& Fitted() const;
    // What the drawn text covers, around the object's origin in its own units (before the
    // object's scale), upright.
    Bounds LocalBounds() const;
    // The room its box gives it, laid out the same way; a free side is as long as the drawn
    // text.
    Bounds LocalRoom() const;

    void Draw(RenderDevice& device, const ViewTransform& view) const override;

  private:
    Bounds AroundAnchor(Vec2 size) const;

    struct FitInputs {
        std::string text;
        float characterSize = 0.0f;
        Vec2 box;
        Overflow overflow = Overflow::Shrink;
        bool bold = false;
        std::uint64_t metrics = 0;
    };
    // The last fit and what it was made from: texts rarely change, and are drawn every frame.
    mutable FitInputs fittedFrom_;
    mutable TextFit::Result fitted_;
    mutable bool hasFit_ = false;
};

}  // namespace engine
