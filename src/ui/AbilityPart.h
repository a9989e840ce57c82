#pragma once

#include "engine/core/Weak.h"
#include "ui/PartBase.h"

namespace engine {
class GameObject;
}

namespace gillwick {

class BonusController;
class GameController;
class HungryController;

// Use the fish's ability: the bonuses hold back until the player has used it once.
class AbilityPart : public PartBase {
  public:
    engine::Weak<GameController> gc;
    bool completed = false;
    engine::Weak<HungryController> hc;
    engine::Weak<BonusController> bonusC;
    engine::GameObject* hint = nullptr;

    ~AbilityPart() override;

    void Start() override;
    void Update() override;
    void DeleteAll() override;
};

}  // namespace gillwick
