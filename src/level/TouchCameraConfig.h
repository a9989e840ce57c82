#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Gestures;
}

namespace gillwick {

// Makes the level's buttons (pause, power-ups), which the main camera shows, count as
// interface items for the gestures, so that a finger on them does not start the ability.
class TouchCameraConfig : public engine::Behaviour {
  public:
    ~TouchCameraConfig() override;

    engine::Gestures* easy = nullptr;

    void Awake() override;
};

}  // namespace gillwick
