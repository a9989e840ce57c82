#pragma once

#include "level/Bonus.h"

namespace engine {
class Transform;
}

namespace gillwick {

// A gem: pays one gem.
class DiamondBonus : public Bonus {
  public:
    // Gems it pays.
    static constexpr int GEMS = 1;

    ~DiamondBonus() override;

    // The player's fish's mouth, where the pop-up appears.
    engine::Transform* mouthTransform = nullptr;

    void Start() override;
    void Apply() override;
};

}  // namespace gillwick
