#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class CameraAnchor;
}

namespace gillwick {

// Holds a control to a corner or edge of the scene's main camera, whichever camera that is in
// the scene the window opens in.
class UIAutoAnchor : public engine::Behaviour {
  public:
    engine::CameraAnchor* anchor = nullptr;

    ~UIAutoAnchor() override;

    void Awake() override;
};

}  // namespace gillwick
