#pragma once

#include "level/Bonus.h"

namespace engine {
class Transform;
}

namespace gillwick {

// A sea star: pays a few coins.
class StarBonus : public Bonus {
  public:
    // Coins it pays.
    static constexpr int COINS = 30;

    ~StarBonus() override;

    // The player's fish's mouth, where the pop-up appears.
    engine::Transform* mouthTransform = nullptr;

    void Start() override;
    void Apply() override;
};

}  // namespace gillwick
