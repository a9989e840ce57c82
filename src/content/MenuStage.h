#pragma once

#include "engine/math/Vec3.h"
#include "engine/render/Color.h"

namespace engine {
class Camera;
}

namespace gillwick::content {

// What the splash and the menu scene share, so the title stays put when the menus take over:
// the menu camera over the underwater backdrop, and where the title goes.
class MenuStage {
  public:
    static constexpr engine::Vec3 TITLE{0.0f, 2.45f, -0.1f};
    static constexpr engine::Vec3 TAGLINE{0.0f, 0.2f, -0.1f};
    // The tagline keeps under the title plate's width.
    static constexpr float TAGLINE_WIDTH = 9.6f;
    static constexpr engine::Color TAGLINE_COLOR{0.92f, 0.98f, 1.0f, 1.0f};

    // "MenuCamera", tagged as the main camera, 10 units high; fingers reach the windows
    // through it. The menu scene hands the windows, the tag and the fingers on to the world
    // screen's sliding camera and keeps this one for the backdrop.
    static engine::Camera& AddCamera();
    static void AddBackdrop();
    // A fish swimming to and fro in front of the backdrop, and bubbles rising.
    static void AddLife();
};

}  // namespace gillwick::content
