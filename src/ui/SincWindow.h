#pragma once

#include "ui/UIBase.h"

namespace gillwick {

// A window class that nothing in the game opens; kept so its template stays a window.
class SincWindow : public UIBase {
  public:
    ~SincWindow() override;
};

}  // namespace gillwick
