#pragma once

#include "engine/render/Color.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace gillwick::content {

// The inks of everything drawn straight over the stage: the level display and the floating
// score texts. Behind them the camera shows anything from the sunlit shallows of the reef to
// the dark water of the deep, so no single colour reads on all of it. A light thing with a
// dark rim does, and so does a dark thing with a light rim: light letters and the gold star
// take the dark rim, the dim empty star the light one.
class LevelInk {
  public:
    static constexpr engine::Color LETTERS = engine::Color::White();
    static constexpr engine::Color DARK_RIM{0.02f, 0.07f, 0.18f, 1.0f};
    static constexpr engine::Color LIGHT_RIM{0.86f, 0.94f, 1.0f, 1.0f};
    // As a share of the line height: about 1.5 pixels on the mission list at 720 lines.
    static constexpr float LETTER_RIM_WIDTH = 0.09f;
    // World units: about 2 pixels around a mission star at 720 lines.
    static constexpr float STAR_RIM_WIDTH = 0.03f;

    // Letters in `color` with the dark rim.
    static void OverStage(engine::TextMesh& text, engine::Color color = LETTERS);
    // A rim of `rim` around a star's picture.
    static void OverStage(engine::SpriteRenderer& star, engine::Color rim);
    // Every text below `root` in `ink` without a rim, and every picture without one: for a
    // part made for the stage that is shown on a light panel.
    static void OnPanel(engine::GameObject& root, engine::Color ink);
};

}  // namespace gillwick::content
