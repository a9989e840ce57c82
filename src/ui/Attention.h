#pragma once

#include "ui/UIBase.h"

namespace gillwick {

// A tutorial's tip window: play stands still behind it until the player closes it.
class Attention : public UIBase {
  public:
    ~Attention() override;

    // The menu controller closes the window, and the lesson that opened it lets play go on.
    void CloseWindow();
};

}  // namespace gillwick
