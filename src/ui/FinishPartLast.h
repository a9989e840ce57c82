#pragma once

#include "engine/core/Weak.h"
#include "engine/routine/Routine.h"
#include "ui/PartBase.h"

namespace gillwick {

class GameController;

// The last lesson: met as soon as the level's last growth level is full and its end begins.
class FinishPartLast : public PartBase {
  public:
    engine::Weak<GameController> gc;

    ~FinishPartLast() override;

    void Start() override;

  private:
    engine::Routine WatchLevelEnd();
};

}  // namespace gillwick
