#pragma once

namespace engine {
class GameObject;
}

namespace gillwick {
class SpellController;
}

namespace gillwick::content {

// The three power-up buttons of the level display, side by side leftwards of the parent's
// place, their timings taken from the level file of the scene being played:
//   SpellButtons     SpellController
//   ├─ Ghost, Growth, Slowdown   the kind, the round button face, TouchCollider, TouchItem
//   │  ├─ Icon       the power-up's picture
//   │  ├─ Count      the balance
//   │  ├─ Cover      the dark sweep over a button in use, recharging or without balance
//   │  ├─ Bar        the effect's time left (ProgressBar on Fill)
//   │  └─ Ready      sparkles when the recharge is over
//   ├─ GhostEffect     played at the player's fish in the stage, so on the world's layer
//   └─ SlowdownEffect  drifting bubbles while time runs slow
class SpellButtonsTemplate {
  public:
    static constexpr float BUTTON_SIZE = 1.0f;
    // From one button's centre to the next.
    static constexpr float SPACING = 1.3f;

    static SpellController& Build(engine::GameObject& parent);
};

}  // namespace gillwick::content
