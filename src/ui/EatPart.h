#pragma once

#include "ui/PartBase.h"

namespace engine {
class GameObject;
}

namespace gillwick {

class MovableObject;

// Eat fish: met on the third fish that ends on the stage, whatever kind it is.
class EatPart : public PartBase {
  public:
    static constexpr int KILLS_TO_MEET = 3;

    int killCount = 0;
    engine::GameObject* hint = nullptr;

    ~EatPart() override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void DeleteAll() override;

    void KillEnemy(MovableObject* fish);
};

}  // namespace gillwick
