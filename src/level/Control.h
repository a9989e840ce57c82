#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Gestures;
}

namespace gillwick {

class MainFish;

// What the two steering schemes share: whom they steer, whether steering has begun, and the
// gesture service they ask whether a finger rests on a button.
class Control : public engine::Behaviour {
  public:
    ~Control() override;

    MainFish* mainFish = nullptr;
    // Movement reaches the fish only once the controls have been set up for the level.
    bool start = false;
    engine::Gestures* touchInput = nullptr;

  protected:
    Control() = default;

    // Whether the finger rests on an interface item; with no gesture service nothing does.
    bool IsFingerOverGui(int fingerIndex) const;
};

}  // namespace gillwick
