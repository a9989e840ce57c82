#pragma once

#include "engine/math/Vec2.h"
#include "engine/render/PixelRect.h"

namespace engine {

// Maps world positions to the pixels of one camera's viewport (origin bottom left, y up).
struct ViewTransform {
    Vec2 center;               // world position at the middle of the viewport
    float pixelsPerUnit = 72;  // viewport height / (2 * orthographic size)
    PixelRect viewport;

    Vec2 WorldToPixel(Vec2 world) const {
        return {viewport.x + viewport.width * 0.5f + (world.x - center.x) * pixelsPerUnit,
                viewport.y + viewport.height * 0.5f + (world.y - center.y) * pixelsPerUnit};
    }
    Vec2 PixelToWorld(Vec2 pixel) const {
        return {center.x + (pixel.x - viewport.x - viewport.width * 0.5f) / pixelsPerUnit,
                center.y + (pixel.y - viewport.y - viewport.height * 0.5f) / pixelsPerUnit};
    }
};

}  // namespace engine
