#pragma once

#include "level/Bonus.h"

namespace engine {
class Transform;
}

namespace gillwick {

// A pearl in its shell: pays a handful of coins.
class PearlBonus : public Bonus {
  public:
    // Coins it pays.
    static constexpr int COINS = 50;

    ~PearlBonus() override;

    // The player's fish's mouth, where the pop-up appears.
    engine::Transform* mouthTransform = nullptr;

    void Start() override;
    void Apply() override;
};

}  // namespace gillwick
