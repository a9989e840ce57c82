#pragma once

#include "engine/core/Behaviour.h"

namespace gillwick {

// The first scene's component: starts the game's stores once per run, then loads the menus.
class Splash : public engine::Behaviour {
  public:
    // The build index of the menu scene.
    static constexpr int MENU_SCENE = 1;

    // Real seconds the title stays up before the menus replace it, so that the player sees
    // whose game is starting; 0 goes on at once.
    float holdSeconds = 0.0f;

    ~Splash() override;

    void Start() override;

  private:
    engine::Routine LoadMenu();
};

}  // namespace gillwick
