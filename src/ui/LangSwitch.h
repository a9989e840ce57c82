#pragma once

#include "engine/core/Behaviour.h"

namespace gillwick {

// A control that flips the game between its two languages in one press.
class LangSwitch : public engine::Behaviour {
  public:
    ~LangSwitch() override;

    // English becomes Russian; any other language becomes English.
    void Switch();
};

}  // namespace gillwick
