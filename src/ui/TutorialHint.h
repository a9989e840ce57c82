#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Weak.h"
#include "engine/math/Vec2.h"
#include "engine/ui/CameraAnchor.h"

namespace engine {
class GameObject;
}

namespace gillwick {

// A tip drawn over the stage, held still in the level camera's view. It has a few places to
// stand and takes the first whose box leaves the player's fish uncovered: a hint that hides the
// fish it talks to is worse than none.
class TutorialHint : public engine::Behaviour {
  public:
    struct Spot {
        engine::CameraAnchor::Anchor anchor = engine::CameraAnchor::Anchor::LowerCenter;
        engine::Vec2 offset;
    };

    // In order of preference.
    std::vector<Spot> spots;
    // The box the hint covers, centred on its position, in world units.
    engine::Vec2 size{1.0f, 1.0f};
    // The fish to keep clear of; none means the first spot.
    engine::Weak<engine::GameObject> keepClear;

    ~TutorialHint() override;

    void OnEnable() override { Place(); }
    void LateUpdate() override { Place(); }

    // Whether the box at this centre would cover any of the fish's body.
    bool Covers(engine::Vec2 centre) const;

  private:
    void Place();
};

}  // namespace gillwick
