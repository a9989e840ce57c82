#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Vec2.h"

namespace engine {

// The box through which fingers reach an interface control: `size` around `center`, in the
// object's local space, turned and scaled with the object. Only enabled colliders on active
// objects take touches; switching one off makes its control inert while it stays visible.
// These are not physics triggers: they never meet the 2D contact finder.
class TouchCollider : public Behaviour {
  public:
    Vec2 center;
    Vec2 size{1.0f, 1.0f};

    // Whether a world point (x, y) falls inside the box as placed by the transform. A box
    // squashed to nothing (a control scaled to zero) contains no point.
    bool ContainsWorldPoint(Vec2 world) const;
    // The world z of the box: smaller is nearer the camera.
    float worldZ() const;

    void OnEnable() final;
    void OnDisable() final;

    // Order of enabling, for telling apart boxes at the same depth: the later one is on top.
    std::uint64_t enableSerial() const { return enableSerial_; }

  private:
    friend class TouchRouter;
    std::uint64_t enableSerial_ = 0;
    std::size_t registeredIndex_ = 0;
};

}  // namespace engine
