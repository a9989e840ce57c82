#pragma once

#include "ui/UIBase.h"

namespace gillwick {

// The in-level display's window: the class only tells the window apart on the window stack.
class GameUI : public UIBase {
  public:
    ~GameUI() override;
};

}  // namespace gillwick
