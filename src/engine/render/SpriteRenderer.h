#pragma once

#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vec2.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws its materials, in order, as pictures of `size` world units placed by the object's
// transform around `pivot` (0..1 of the size; 0.5, 0.5 is the centre).
class SpriteRenderer : public Renderer {
  public:
    std::vector<Material> materials;
    Vec2 size{1.0f, 1.0f};
    Vec2 pivot{0.5f, 0.5f};
    // Multiplies every material's colour (the usual way to fade a sprite).
    Color color;
    bool flipX = false;
    bool flipY = false;
    // Shows only part of the picture (progress bars, cooldown sweeps).
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    bool fillClockwise = true;

    // The first material (made empty when there is none).
    Material& material();
    const std::string& sprite() const;
    // Replaces the first material's picture.
    void SetSprite(std::string artPath);

    // The world box the picture covers (at its full size, whatever its fill).
    Bounds bounds() const;

    void Draw(RenderDevice& device, const ViewTransform& view) const override;
};

}  // namespace engine
