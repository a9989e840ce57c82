#pragma once

#include "engine/core/Behaviour.h"

namespace gillwick {

// Marks an object of a window as a target; it does nothing by itself.
class UIAutoTarget : public engine::Behaviour {
  public:
    ~UIAutoTarget() override;
};

}  // namespace gillwick
