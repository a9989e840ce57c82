#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Gestures;
class VirtualJoystick;
}  // namespace engine

namespace gillwick {

class Control;
class MainFish;

// Sets up the steering scheme the player chose in the settings, once per level: the
// on-screen stick with a two-finger ability, or tilting with a one-finger ability. The
// scheme it adds to this object is the only one that steers the fish in this level.
class ControlsController : public engine::Behaviour {
  public:
    ~ControlsController() override;

    // Handed over by the level controller once it has made the player's fish.
    MainFish* mainFish = nullptr;
    Control* control = nullptr;
    // The level's stick (the scene object "joystick") and the gesture service.
    engine::VirtualJoystick* joy = nullptr;
    engine::Gestures* touch = nullptr;

    void Start() override;
};

}  // namespace gillwick
