#pragma once

#include "ui/UIBase.h"

namespace gillwick {

// The first screen of the menus: the title, Play and Settings.
class MainScreen : public UIBase {
  public:
    ~MainScreen() override;

    void SettingsClicked();
    void PlayClicked();

    // The menus are looked at from their top: a main camera left lower down comes back to
    // the middle.
    void Start() override;
};

}  // namespace gillwick
