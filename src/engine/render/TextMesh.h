#pragma once

#include <string>

#include "engine/render/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// Text in the world: one line height is `characterSize` world units, scaled with the object.
class TextMesh : public Renderer {
  public:
    enum class Anchor {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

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

    void Draw(RenderDevice& device, const ViewTransform& view) const override;
};

}  // namespace engine
