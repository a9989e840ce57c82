#pragma once

#include "level/Bonus.h"

namespace engine {
class Transform;
}

namespace gillwick {

// A coin: pays its own amount, the after-level score, in coins.
class CoinBonus : public Bonus {
  public:
    ~CoinBonus() override;

    // The player's fish's mouth, where the pop-up appears.
    engine::Transform* mouthTransform = nullptr;

    void Start() override;
    void Apply() override;
};

}  // namespace gillwick
