#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Weak.h"

namespace engine {
class GameObject;
class TextMesh;
class TouchCollider;
}  // namespace engine

namespace gillwick {

// One button of the level grid: the level's number and the stars its missions earned, or a
// padlock while the level before it is not won.
class LevelItem : public engine::Behaviour {
  public:
    // The level index within its world.
    enum class Num {
        Level1 = 0,
        Level2,
        Level3,
        Level4,
        Level5,
        Level6,
        Level7,
        Level8,
        Level9,
        Level10,
        Level11,
        Level12,
        Level13,
        Level14,
        Level15
    };
    static constexpr int STAR_COUNT = 3;

    engine::Weak<engine::TouchCollider> boxCollider;
    engine::Weak<engine::TextMesh> text;
    engine::Weak<engine::GameObject> lockObj;
    // The earned stars, and the grey places they light up on.
    std::array<engine::Weak<engine::GameObject>, STAR_COUNT> stars;
    std::array<engine::Weak<engine::GameObject>, STAR_COUNT> inactiveStars;
    Num num = Num::Level1;

    ~LevelItem() override;

    void SetLock();
    // count: 0 to 3 lit stars.
    void SetStar(int count);

  private:
    bool LockShown() const;
};

}  // namespace gillwick
