#pragma once

#include "engine/core/Weak.h"
#include "engine/routine/Routine.h"
#include "ui/PartBase.h"

namespace engine {
class GameObject;
}

namespace gillwick {

class MainFish;

// Keep away from the golden fish until the fish has grown twice. Its tip window freezes play
// first; after it the hint stays up. A death meanwhile does not end the level: the tutorial
// clears the stage and runs this lesson again.
class AvoidPart : public PartBase {
  public:
    // How often the lesson looks at the fish's growth level, in seconds of game time.
    static constexpr double LOOK_SECONDS = 1.0;

    engine::Weak<MainFish> mf;
    engine::GameObject* hint = nullptr;

    ~AvoidPart() override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void DeleteAll() override;

    void OnDestroyAttention();

  private:
    engine::Routine WatchGrowth();
};

}  // namespace gillwick
