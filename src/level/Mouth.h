#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Transform;
}

namespace gillwick {

class Fish;

// The mouth collider of a fish, the player's or an enemy's, or of a shark: a child object of
// its owner whose contacts become eat events. What a contact means is decided by the listeners
// (the level controller, the sharks); the mouth only says who touched whom.
class Mouth : public engine::Behaviour {
  public:
    ~Mouth() override;

    bool mainFishMouth = false;
    bool shark = false;
    engine::Transform* myTransform = nullptr;
    // True only while a contact is being handed on.
    bool collided = false;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    Fish* fishParent = nullptr;
};

}  // namespace gillwick
