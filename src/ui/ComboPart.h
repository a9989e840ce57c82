#pragma once

#include "engine/routine/Routine.h"
#include "ui/PartBase.h"

namespace gillwick {

// The combo's tip window, as soon as the player makes a first combo. Met when it is closed, or
// when the level ends without one.
class ComboPart : public PartBase {
  public:
    // Seconds of game time between two looks at the combo counter.
    static constexpr double LOOK_SECONDS = 0.5;

    bool show = false;

    ~ComboPart() override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void DeleteAll() override;

    void OnDestroyAttention();
    void OnLevelEnd();

  private:
    engine::Routine WatchCombo();
};

}  // namespace gillwick
