#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class SpriteRenderer;
}

namespace gillwick {

class Bomb;
class GameController;

// A bomb flashes red while the player's fish swims close enough to set it off, a warning that
// it is about to go. Only the picture's colour changes; the bomb itself goes on as before.
class BombBlink : public engine::Behaviour {
  public:
    // World units from the bomb within which it warns.
    static constexpr float WARN_DISTANCE = 2.5f;
    // Flashes per second.
    static constexpr float FLASHES = 5.0f;

    ~BombBlink() override;

    engine::SpriteRenderer* body = nullptr;

    void Start() override;
    void LateUpdate() override;

  private:
    Bomb* bomb = nullptr;
    GameController* game = nullptr;
    float clock = 0.0f;
};

}  // namespace gillwick
