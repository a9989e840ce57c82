/*
 * Turns an object's world matrix and its list of materials into sprite draw calls. Draw works out
 * position, size, angle and mirroring once from the transformed axes, then issues one call per
 * textured material, so later materials land on top of earlier ones. The sprite accessors work on
 * the first material only, and the bounds come from the same matrix, size and pivot as the
 * drawing.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ViewTransform.h"

namespace engine {

Material& SpriteRenderer::material() {
    if (materials.empty()) {
        materials.emplace_back();
    }
    return materials.front();
}

const std::string& SpriteRenderer::sprite() const {
    // A static empty string, so that the returned reference stays valid when there is no material.
    static const std::string none;
    return materials.empty() ? none : materials.front().mainTexture;
}

void SpriteRenderer::SetSprite(std::string artPath) {
    material().mainTexture = std::move(artPath);
}

Bounds SpriteRenderer::bounds() const {
    Mat4 toWorld = transform()->localToWorldMatrix();
    float left = -pivot.x * size.x;
    float bottom = -pivot.y * size.y;
    float right = left + size.x;
    float top = bottom + size.y;
    // All four corners are needed because a turned picture reaches beyond two of them: a 1 x 1
    // square turned by 45 degrees has a box about 1.41 wide.
    Bounds box{toWorld.MultiplyPoint({left, bottom, 0.0f}), {}};
    box.Encapsulate(toWorld.MultiplyPoint({right, bottom, 0.0f}));
    box.Encapsulate(toWorld.MultiplyPoint({left, top, 0.0f}));
    box.Encapsulate(toWorld.MultiplyPoint({right, top, 0.0f}));
    return box;
}

void SpriteRenderer::Draw(RenderDevice& device, const ViewTransform& view) const {
    Mat4 toWorld = transform()->localToWorldMatrix();
    Vec3 origin = toWorld.MultiplyPoint({0, 0, 0});
    Vec3 axisX = toWorld.MultiplyVector({1, 0, 0});
    Vec3 axisY = toWorld.MultiplyVector({0, 1, 0});
    // A transform that mirrors (negative scale, a half turn about y) flips the picture and
    // its pivot across the object's x axis.
    bool mirrored = axisX.x * axisY.y - axisX.y * axisY.x < 0.0f;

    SpriteDraw draw;
    draw.position = view.WorldToPixel(origin.XY());
    draw.size = {size.x * axisX.XY().Length() * view.pixelsPerUnit,
                 size.y * axisY.XY().Length() * view.pixelsPerUnit};
    // The angle below follows the x axis alone, so mirroring has to appear as a flip in y. With an
    // x scale of -1 the angle is 180 degrees, and that half turn plus the y flip amounts to a
    // left-right mirror; a pivot y of 0.2 becomes 0.8 to stay on the same spot of the picture.
    draw.pivot = mirrored ? Vec2{pivot.x, 1.0f - pivot.y} : pivot;
    draw.angleDegrees = std::atan2(axisX.y, axisX.x) * Mathf::RAD_TO_DEG;
    draw.fillMethod = fillMethod;
    draw.fillAmount = Mathf::Clamp01(fillAmount);
    draw.fillClockwise = fillClockwise;
    for (const Material& layer : materials) {
        if (layer.mainTexture.empty()) {
            continue;
        }
        draw.texture = layer.mainTexture;
        draw.color = layer.color * color;
        // Unequal flags mean one flip; a flipped sprite with a negative texture scale cancels out.
        // The y line adds the mirroring as a third such flag.
        draw.flipX = flipX != (layer.textureScale.x < 0.0f);
        draw.flipY = (flipY != (layer.textureScale.y < 0.0f)) != mirrored;
        draw.outlineWidth = layer.GetFloat(Material::OUTLINE) * view.pixelsPerUnit;
        // Taking the alpha of the combined colour makes the outline fade along with the sprite.
        draw.outlineColor = layer.outlineColor.WithAlpha(layer.outlineColor.a * draw.color.a);
        device.DrawSprite(draw);
    }
}

}  // namespace engine
