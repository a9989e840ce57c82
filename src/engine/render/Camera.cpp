/*
 * Registers cameras with the RenderWorld while they are enabled and converts points between world
 * and pixels. The conversions go through View, which is computed afresh on each call from
 * position, size and screen, so changes to these need no update step.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"

namespace engine {

Camera* Camera::main() {
    // With several tagged cameras, the first in the RenderWorld's order wins.
    for (Camera* camera : Runtime::Current().Service<RenderWorld>().cameras()) {
        if (camera->gameObject()->tag() == "MainCamera") {
            return camera;
        }
    }
    return nullptr;
}

PixelRect Camera::pixelRect() const {
    auto width = static_cast<float>(Screen::width());
    auto height = static_cast<float>(Screen::height());
    return {rect.x * width, rect.y * height, rect.width * width, rect.height * height};
}

float Camera::aspect() const {
    PixelRect pixels = pixelRect();
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

ViewTransform Camera::View() const {
    ViewTransform view;
    view.center = transform()->position().XY();
    view.viewport = pixelRect();
    // A viewport 600 pixels high with size 5 gives 60 pixels per unit. The lower bound prevents
    // division by zero.
    view.pixelsPerUnit = view.viewport.height / (2.0f * std::max(orthographicSize, 1e-4f));
    return view;
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    Vec2 world = View().PixelToWorld(screen.XY());
    // The given z counts as distance from the camera, which WorldToScreenPoint subtracts out
    // again.
    return {world.x, world.y, transform()->position().z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    Vec2 pixel = View().WorldToPixel(world.XY());
    return {pixel.x, pixel.y, world.z - transform()->position().z};
}

void Camera::OnEnable() { Runtime::Current().Service<RenderWorld>().Add(*this); }

void Camera::OnDisable() { Runtime::Current().Service<RenderWorld>().Remove(*this); }

}  // namespace engine
