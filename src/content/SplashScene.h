#pragma once

namespace engine {
class Scene;
}

namespace gillwick::content {

// The first scene (build index 0): the game's title over the underwater backdrop while the
// splash starts the game's stores, then the menus.
class SplashScene {
  public:
    // How long the title stays up before the menus, in real seconds.
    static constexpr float HOLD_SECONDS = 1.2f;

    static void Build(engine::Scene& scene);
};

}  // namespace gillwick::content
