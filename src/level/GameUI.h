#pragma once

#include "engine/core/Behaviour.h"

namespace gillwick {

// The in-level display's window: the class only tells the window apart on the window stack.
class GameUI : public engine::Behaviour {
  public:
    ~GameUI() override;
};

}  // namespace gillwick
