#include "engine/render/TextMesh.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ViewTransform.h"

namespace engine {
namespace {

Vec2 AnchorPoint(TextMesh::Anchor anchor) {
    int index = static_cast<int>(anchor);
    float x = static_cast<float>(index % 3) * 0.5f;
    float y = 1.0f - static_cast<float>(index / 3) * 0.5f;
    return {x, y};
}

}  // namespace

void TextMesh::Draw(RenderDevice& device, const ViewTransform& view) const {
    if (text.empty()) {
        return;
    }
    Mat4 toWorld = transform()->localToWorldMatrix();
    Vec3 origin = toWorld.MultiplyPoint({0, 0, 0});
    Vec3 axisX = toWorld.MultiplyVector({1, 0, 0});
    Vec3 axisY = toWorld.MultiplyVector({0, 1, 0});
    TextDraw draw;
    draw.text = text;
    draw.position = view.WorldToPixel(origin.XY());
    draw.pixelHeight = characterSize * axisY.XY().Length() * view.pixelsPerUnit;
    draw.anchor = AnchorPoint(anchor);
    draw.angleDegrees = std::atan2(axisX.y, axisX.x) * Mathf::RAD_TO_DEG;
    draw.color = color;
    draw.bold = bold;
    draw.outlineWidth = outlineWidth * draw.pixelHeight;
    draw.outlineColor = outlineColor.WithAlpha(outlineColor.a * color.a);
    device.DrawText(draw);
}

}  // namespace engine
