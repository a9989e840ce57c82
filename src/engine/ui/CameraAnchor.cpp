/*
 * Works out an anchor point from a camera's centre and half extents, then moves the object there
 * plus its offset. The camera is looked up on each `Apply`.
 */
#include "engine/ui/CameraAnchor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/TouchRouter.h"

namespace engine {

Vec2 CameraAnchor::ViewPoint(const Camera& view, Anchor anchor) {
    int index = static_cast<int>(anchor);
    // Anchors run row by row from the top: the column gives x, the row y, each -1, 0 or 1.
    float column = static_cast<float>(index % 3 - 1);
    // UpperRight is 2, giving column 2 % 3 - 1 = 1 and row 1 - 2 / 3 = 1; LowerLeft is 6, giving
    // -1 and -1. Reordering the enum would break this.
    float row = static_cast<float>(1 - index / 3);
    float halfHeight = view.orthographicSize;
    float halfWidth = halfHeight * view.aspect();
    Vec2 center = view.transform()->position().XY();
    return {center.x + column * halfWidth, center.y + row * halfHeight};
}

void CameraAnchor::Apply() {
    const Camera* view = nullptr;
    if (followInterfaceCamera) {
        view = Runtime::Current().Service<TouchRouter>().CameraFor(*gameObject());
    } else {
        view = camera ? camera.Get() : Camera::main();
    }
    if (view == nullptr) {
        return;
    }
    Vec2 point = ViewPoint(*view, anchor) + offset;
    Transform& placed = *transform();
    placed.SetPosition({point, placed.position().z});
}

}  // namespace engine
