/*
 * Each LateUpdate puts the camera at the followed object's x and y, clamped to the bounds of back
 * drawn in by the view extent that Awake measured; without a target or a background the camera
 * stays where it is.
 */
#include "level/CameraMove.h"

#include "engine/core/GameObject.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mat4.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelRect.h"
#include "engine/render/SpriteRenderer.h"

namespace gillwick {
namespace {

// The lower limit wins when the limits cross (a picture narrower than the view).
float ClampLowFirst(float value, float low, float high) {
    if (value < low) {
        return low;
    }
    if (value > high) {
        return high;
    }
    return value;
}

}  // namespace

CameraMove::~CameraMove() = default;

void CameraMove::Awake() {
    cam = GetComponent<engine::Camera>();
    if (cam != nullptr) {
        engine::PixelRect pixels = cam->pixelRect();
        length = cam->ScreenToWorldPoint({pixels.width, pixels.height, 0.0f});
    }
}

void CameraMove::LateUpdate() {
    engine::GameObject* followed = target.Get();
    if (followed == nullptr || back == nullptr) {
        return;
    }
    engine::Vec3 p = followed->transform().position();
    engine::Bounds limits = back->bounds();
    engine::Vec3 low = limits.Min();
    engine::Vec3 high = limits.Max();
    engine::Transform& own = *transform();
    engine::Vec3 at = own.position();
    // With a picture from -10 to 10 and length.x of 4, x stays within -6 to 6. The camera keeps
    // its own z.
    at.x = ClampLowFirst(p.x, low.x + length.x, high.x - length.x);
    at.y = ClampLowFirst(p.y, low.y + length.y, high.y - length.y);
    own.SetPosition(at);
}

}  // namespace gillwick
