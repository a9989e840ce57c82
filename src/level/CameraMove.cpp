#include "level/CameraMove.h"

#include "engine/core/GameObject.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mat4.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelRect.h"
#include "engine/render/SpriteRenderer.h"

namespace gillwick {
namespace {

// The world box the sprite's picture covers.
engine::Bounds PictureBounds(const engine::SpriteRenderer& picture) {
    engine::Mat4 toWorld = picture.transform()->localToWorldMatrix();
    float left = -picture.pivot.x * picture.size.x;
    float bottom = -picture.pivot.y * picture.size.y;
    float right = left + picture.size.x;
    float top = bottom + picture.size.y;
    engine::Bounds box{toWorld.MultiplyPoint({left, bottom, 0.0f}), {}};
    box.Encapsulate(toWorld.MultiplyPoint({right, bottom, 0.0f}));
    box.Encapsulate(toWorld.MultiplyPoint({left, top, 0.0f}));
    box.Encapsulate(toWorld.MultiplyPoint({right, top, 0.0f}));
    return box;
}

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
    engine::Bounds limits = PictureBounds(*back);
    engine::Vec3 low = limits.Min();
    engine::Vec3 high = limits.Max();
    engine::Transform& own = *transform();
    engine::Vec3 at = own.position();
    at.x = ClampLowFirst(p.x, low.x + length.x, high.x - length.x);
    at.y = ClampLowFirst(p.y, low.y + length.y, high.y - length.y);
    own.SetPosition(at);
}

}  // namespace gillwick
