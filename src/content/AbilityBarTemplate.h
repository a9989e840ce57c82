#pragma once

namespace engine {
class GameObject;
}

namespace gillwick {
class Ability;
}

namespace gillwick::content {

// The ability's charge bar of the level display, full when the level starts, with the drain
// and refill times of the level file of the scene being played:
//   AbilityBar      Ability, ProgressBar on Fill, the frame of ui/progress_frame.svg
//   ├─ Fill
//   ├─ Full         sparkles when the bar is full again
//   └─ Hint         ControlAbilitySelector: how the ability is held in the chosen steering
//      ├─ Tilt      one fingertip
//      └─ Touch     two fingertips
class AbilityBarTemplate {
  public:
    static constexpr float WIDTH = 3.0f;

    static Ability& Build(engine::GameObject& parent);
};

}  // namespace gillwick::content
