#pragma once

#include "engine/core/Behaviour.h"

namespace gillwick {

// The pause control of the in-level display; the menu controller pauses the level.
class PauseButton : public engine::Behaviour {
  public:
    ~PauseButton() override;

    void OnPauseClick();
};

}  // namespace gillwick
