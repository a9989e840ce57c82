#pragma once

#include "engine/core/Weak.h"
#include "engine/routine/Routine.h"
#include "ui/PartBase.h"

namespace engine {
class GameObject;
}

namespace gillwick {

class GameController;

// Grow once: met as soon as the fish stands at growth level `limit`.
class FinishPart : public PartBase {
  public:
    int limit = 1;
    engine::Weak<GameController> gc;
    engine::GameObject* hint = nullptr;

    ~FinishPart() override;

    void Start() override;
    void DeleteAll() override;

  private:
    engine::Routine WatchGrowth();
};

}  // namespace gillwick
