#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Weak.h"
#include "engine/math/Vec3.h"

namespace engine {
class Camera;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace gillwick {

// Keeps the level camera on the player's fish without ever showing anything beyond the
// stage's background picture. It moves after everything else in the frame, so it follows
// where the fish ended up, walls included.
class CameraMove : public engine::Behaviour {
  public:
    ~CameraMove() override;

    // The stage's background; its picture's extent is the limit of the view.
    engine::SpriteRenderer* back = nullptr;
    // What to follow; the level controller points it at the player's fish.
    engine::Weak<engine::GameObject> target;
    engine::Camera* cam = nullptr;

    void Awake() override;
    void LateUpdate() override;

  private:
    // The world point of the screen's top-right corner when the camera was made: half the
    // size of the view for a camera made at the origin.
    engine::Vec3 length;
};

}  // namespace gillwick
