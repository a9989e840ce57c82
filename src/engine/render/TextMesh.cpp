/*
 * Draws a text around its anchor, fitted to its box, with position, scale and angle taken from the
 * object's transform. Drawing and both bounds queries go through Fitted, which caches the last
 * result, so what is reported matches what is drawn. The fit is done in the object's own units,
 * and only Draw converts to pixels; moving or scaling the object therefore needs no new fit.
 */
#include "engine/render/TextMesh.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TextMeasure.h"
#include "engine/render/ViewTransform.h"

namespace engine {
namespace {

// Relies on the enumerators' order: the column gives x and the row gives y from the top.
// MiddleRight is 5, so column 2 and row 1 give (1, 0.5); LowerLeft is 6 and gives (0, 0).
Vec2 AnchorPoint(TextMesh::Anchor anchor) {
    int index = static_cast<int>(anchor);
    float x = static_cast<float>(index % 3) * 0.5f;
    float y = 1.0f - static_cast<float>(index / 3) * 0.5f;
    return {x, y};
}

// Pixels of a side of the box, 0 for a free side.
float PixelRoom(float side, float pixelsPerUnit) {
    return std::isfinite(side) && side > 0.0f ? side * pixelsPerUnit : 0.0f;
}

}  // namespace

const TextFit::Result& TextMesh::Fitted() const {
    TextMeasure& measure = TextMeasure::Current();
    // Compared field by field so that a frame with nothing changed copies no text.
    const bool same = hasFit_ && fittedFrom_.text == text &&
                      fittedFrom_.characterSize == characterSize && fittedFrom_.box == box &&
                      fittedFrom_.overflow == overflow && fittedFrom_.bold == bold &&
                      fittedFrom_.metrics == measure.generation();
    // The generation is among the inputs because newly installed metrics can change the measure of
    // an unchanged text. The returned reference shows the new content after a refit.
    if (!same) {
        fitted_ = TextFit::Fit(text, characterSize, box, overflow, bold, measure);
        fittedFrom_ = {text, characterSize, box, overflow, bold, measure.generation()};
        hasFit_ = true;
    }
    return fitted_;
}

Bounds TextMesh::LocalBounds() const {
    // An empty text is given no size here, as measuring it can still report the height of one
    // line.
    return AroundAnchor(text.empty() ? Vec2{} : Fitted().size);
}

Bounds TextMesh::LocalRoom() const {
    const Bounds drawn = LocalBounds();
    return AroundAnchor(
        {box.x > 0.0f ? box.x : drawn.Size().x, box.y > 0.0f ? box.y : drawn.Size().y});
}

Bounds TextMesh::AroundAnchor(Vec2 size) const {
    const Vec2 anchorAt = AnchorPoint(anchor);
    // The anchor ends up at the origin: a 4 x 1 text anchored at (1, 1) spans (-4, -1) to (0, 0).
    const Vec3 low{-anchorAt.x * size.x, -anchorAt.y * size.y, 0.0f};
    return Bounds::FromMinMax(low, low + Vec3{size.x, size.y, 0.0f});
}

void TextMesh::Draw(RenderDevice& device, const ViewTransform& view) const {
    if (text.empty()) {
        return;
    }
    const TextFit::Result& fitted = Fitted();
    Mat4 toWorld = transform()->localToWorldMatrix();
    Vec3 origin = toWorld.MultiplyPoint({0, 0, 0});
    Vec3 axisX = toWorld.MultiplyVector({1, 0, 0});
    Vec3 axisY = toWorld.MultiplyVector({0, 1, 0});
    // The axes are measured apart because an object may be scaled unevenly: widths follow x,
    // heights follow y.
    const float pixelsAcross = axisX.XY().Length() * view.pixelsPerUnit;
    const float pixelsUp = axisY.XY().Length() * view.pixelsPerUnit;
    TextDraw draw;
    // This is a view into the cached fit, so Fitted must not run again before DrawText is done
    // with it.
    draw.text = fitted.text;
    draw.position = view.WorldToPixel(origin.XY());
    draw.pixelHeight = fitted.characterSize * pixelsUp;
    draw.maxWidth = PixelRoom(box.x, pixelsAcross);
    draw.maxHeight = PixelRoom(box.y, pixelsUp);
    draw.anchor = AnchorPoint(anchor);
    draw.angleDegrees = std::atan2(axisX.y, axisX.x) * Mathf::RAD_TO_DEG;
    draw.color = color;
    draw.bold = bold;
    // Based on the fitted height, so a shrunk text gets a thinner rim: a share of 0.1 at 32 pixels
    // is 3.2 pixels.
    draw.outlineWidth = outlineWidth * draw.pixelHeight;
    draw.outlineColor = outlineColor.WithAlpha(outlineColor.a * color.a);
    device.DrawText(draw);
}

}  // namespace engine
