#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Weak.h"
#include "engine/math/Vec3.h"

namespace gillwick {

class Fish;

// The fish the ability's suction draws in look smaller the nearer they come to the mouth, as
// if swallowed by the current. Only the picture shrinks: the fish's body ("Armature") takes
// the smaller scale just before drawing and gets its own back once the frame is drawn, so its
// collider, its place and the dying routine only ever see the fish as it is. A fish whose
// body is its own object (no separate armature) is left as it is.
class SuctionShrink : public engine::Behaviour {
  public:
    // The smallest a fish is drawn, just before the mouth takes it.
    static constexpr float SMALLEST = 0.45f;
    // A fish the field stops pulling keeps its look this long (game seconds), so frames
    // between two pulls do not flicker.
    static constexpr float HOLD_SECONDS = 0.1f;

    ~SuctionShrink() override;

    // Farther from the mouth than this a pulled fish keeps its size; at `nearest` it is
    // drawn at SMALLEST.
    float farthest = 3.0f;
    float nearest = 1.0f;

    // `fish` was drawn toward the mouth and is now `distance` from it.
    void Pulled(Fish& fish, float distance);
    // The drawn size of a fish `distance` from the mouth, a share of its own.
    float Factor(float distance) const;

    void LateUpdate() override;
    void OnPostRender() override;
    void OnDisable() override;

  private:
    struct Drawn {
        engine::Weak<Fish> fish;
        float distance = 0.0f;
        float seenAt = 0.0f;
        engine::Vec3 ownScale;
        bool applied = false;
    };
    void TakeBack();

    std::vector<Drawn> drawn;
};

}  // namespace gillwick
