#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Transform;
}

namespace gillwick {

// A spinner that turns clockwise in interface time, so it keeps turning while play is
// frozen behind a window.
class LoadingIndicator : public engine::Behaviour {
  public:
    engine::Transform* indicator = nullptr;
    bool rotate = false;
    // Degrees per second.
    int speed = 0;

    ~LoadingIndicator() override;

    // Leaves the indicator at its current angle.
    void Stop();

    void Awake() override;
    void Update() override;
};

}  // namespace gillwick
