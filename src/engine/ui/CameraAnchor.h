#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Weak.h"
#include "engine/math/Vec2.h"

namespace engine {

class Camera;

// Keeps its object at a corner, an edge's middle or the centre of a camera's view, `offset`
// world units away from that point, so the heads-up display hugs the corners whatever the
// window's aspect. Follows the camera every LateUpdate; the object keeps its z.
class CameraAnchor : public Behaviour {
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

    Anchor anchor = Anchor::UpperLeft;
    Vec2 offset;
    // Empty means the main camera.
    Weak<Camera> camera;
    // Follow the interface camera that draws this object and that fingers reach it through
    // (the touch router's camera for its layer) instead: in a level the main camera looks at
    // the stage, not at the windows. The object stays put while no such camera exists.
    bool followInterfaceCamera = false;

    // The anchor's point of the camera's view in world units.
    static Vec2 ViewPoint(const Camera& view, Anchor anchor);
    // Places the object now; nothing happens while there is no camera.
    void Apply();

    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
};

}  // namespace engine
