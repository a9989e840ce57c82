#pragma once

#include "level/Bonus.h"

namespace engine {
class Transform;
}

namespace gillwick {

// Gives one slow-time power-up.
class TimescaleBonus : public Bonus {
  public:
    // Power-ups it gives.
    static constexpr int COUNT = 1;
    // The pop-up's power-up icon.
    static constexpr int ICON = 0;

    ~TimescaleBonus() override;

    // The player's fish's mouth, where the pop-up appears.
    engine::Transform* mouthTransform = nullptr;

    void Start() override;
    void Apply() override;
};

}  // namespace gillwick
