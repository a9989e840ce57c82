#pragma once

#include <vector>

#include "engine/core/Weak.h"
#include "engine/routine/Routine.h"
#include "level/Spell.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace gillwick {

class MainFish;

// The ghost power-up: the player's fish swaps its body for a see-through one and cannot be
// eaten, stunned, bitten or blown up. After its time it blinks for two more seconds before it
// is solid again.
class Ghost : public Spell {
  public:
    static constexpr std::string_view ANALYTICS_NAME = "Ghost";
    // After the duration the ghost blinks, toggling every BLINK_STEP seconds while less than
    // BLINK_TIME has passed.
    static constexpr float BLINK_STEP = 0.15f;
    static constexpr float BLINK_TIME = 2.0f;

    ~Ghost() override;

    // Played at the fish whenever it turns into a ghost or back.
    engine::ParticleSystem* ghostParticle = nullptr;

    void Awake() override;
    void Start() override;
    void Use() override;
    void Stop() override;

    void SetGhost(bool st);
    engine::Routine Blink();

  private:
    engine::Weak<MainFish> mainFish;
    // The ghost body's pictures, which blink together.
    std::vector<engine::Weak<engine::SpriteRenderer>> rend;
};

}  // namespace gillwick
