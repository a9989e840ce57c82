#pragma once

#include "ui/UIBase.h"

namespace gillwick {

// The first screen of the menus: the title, Play and Settings.
class MainScreen : public UIBase {
  public:
    ~MainScreen() override;

    void SettingsClicked();
    void PlayClicked();

    // Coming back from the world screen, whose camera glides down to the level grid, the
    // menus must be looked at from the top again.
    void Start() override;
};

}  // namespace gillwick
