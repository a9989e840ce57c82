#pragma once

#include "engine/routine/Routine.h"
#include "level/Danger.h"

namespace engine {
class Collider2D;
class ParticleSystem;
}  // namespace engine

namespace gillwick {

class CameraShake;

// Sinks to a random height and waits there, armed, until something edible or another danger
// touches it; then it explodes, killing the fish that touched it (or sending the other danger
// away) and shaking the screen. A shark is never harmed by it.
class Bomb : public Danger {
  public:
    ~Bomb() override;

    engine::ParticleSystem* explosion = nullptr;
    // The level camera's shake; looked up on "GameCamera" when the scene leaves it empty.
    CameraShake* vibration = nullptr;
    // The burning fuse, alight while the bomb is on the stage.
    engine::ParticleSystem* fuse = nullptr;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void ToRespPosition(const engine::Vec3& position) override;
    void Stop() override;

    // The explosion plays where the bomb went off, while the bomb itself is already pooled;
    // the bomb cannot enter again until it is over.
    engine::Routine Explode();
};

}  // namespace gillwick
