#pragma once

#include "ui/UIBase.h"

namespace gillwick {

// Asks before the game closes from the main screen, where one stray press of the back key
// would otherwise end it. The back key again or the quit control closes the game; the stay
// control or a tap beside the panel closes only the window.
class QuitWindow : public UIBase {
  public:
    ~QuitWindow() override;

    void Quit();
    // The menu controller closes the window if it is on top.
    void Stay();
};

}  // namespace gillwick
