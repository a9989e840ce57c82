#pragma once

namespace engine {
class SceneManager;
}

namespace gillwick::content {

// The game's build list: scene 0 the splash, scene 1 the menu, then the level scenes "1-1" to
// "2-15" in order, each one that has a level file. Also registers the fish templates.
class SceneCatalogue {
  public:
    static constexpr int SPLASH = 0;
    static constexpr int MENU = 1;
    static void Register(engine::SceneManager& scenes);
};

}  // namespace gillwick::content
