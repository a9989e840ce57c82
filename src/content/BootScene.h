#pragma once

namespace engine {
class Scene;
}

namespace gillwick::content {

// The first scene until the game's own start-up takes its place: the title over the
// underwater backdrop, a fish swimming to and fro, rising bubbles and the menu music.
class BootScene {
  public:
    static void Build(engine::Scene& scene);
};

}  // namespace gillwick::content
