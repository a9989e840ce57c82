#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Animator;
}

namespace gillwick::content {

// Swims its fish slowly left and right across the front of a menu backdrop, turning at each
// end and snapping its jaw now and then, so the first screen feels alive.
class ShowcaseSwim : public engine::Behaviour {
  public:
    float halfWidth = 5.0f;  // world units either side of where it starts
    float speed = 1.2f;      // world units per second
    // Swims on the interface clock, for a fish shown while play is frozen (an advert over a
    // paused level).
    bool interfaceTime = false;
    // Seconds between two snaps of the jaw; 0 snaps at random, 1.5 to 3.5 s apart. A fixed
    // beat keeps a fish shown during a level from drawing on the level's random.
    float snapEvery = 0.0f;

    void Start() override;
    void Update() override;

  private:
    engine::Routine Snap();
    float DeltaTime() const;

    engine::Animator* animator_ = nullptr;
    float originX_ = 0.0f;
    float originY_ = 0.0f;
    float direction_ = 1.0f;
    float clock_ = 0.0f;
};

}  // namespace gillwick::content
