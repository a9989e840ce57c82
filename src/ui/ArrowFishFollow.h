#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Weak.h"
#include "engine/math/Vec3.h"

namespace engine {
class GameObject;
}

namespace gillwick {

// A red arrow that hovers over a fish: after everything else has moved this frame, it takes
// the fish's position plus its offset, for as long as the fish exists.
class ArrowFishFollow : public engine::Behaviour {
  public:
    engine::Weak<engine::GameObject> target;
    engine::Vec3 vec{0.0f, 0.8f, 0.0f};

    ~ArrowFishFollow() override;

    void LateUpdate() override;
};

}  // namespace gillwick
