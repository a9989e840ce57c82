#pragma once

namespace engine {
class SceneManager;
}

namespace gillwick::content {

// The game's build list: scene 0 the splash, scene 1 the menu, then the level scenes.
class SceneCatalogue {
  public:
    static constexpr int SPLASH = 0;
    static void Register(engine::SceneManager& scenes);
};

}  // namespace gillwick::content
