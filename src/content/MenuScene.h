#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace gillwick::content {

// The menu scene (build index 1): the menu camera over the underwater backdrop with a fish
// swimming by and bubbles rising, the window root "UI", and, on the first load of the run,
// the sound manager and the menu controller that then stay for the whole run. The controller
// opens the screen the game is coming back to.
class MenuScene {
  public:
    static void Build(engine::Scene& scene);
    // On the first arrival in the menus, go straight into this level (numbers as the player
    // counts them, world 1..2 and level 1..15), as if chosen on the menu screens.
    static void ChooseLevelAtStart(int world, int level);
    // Where the feedback mail goes and where the store page is, for the rating logic.
    static void UseFeedback(std::string email, std::string storePage);
};

}  // namespace gillwick::content
