#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Weak.h"
#include "engine/math/Vec3.h"
#include "ui/PartBase.h"

namespace engine {
class GameObject;
}

namespace gillwick {

class HungryController;
class MovableObject;

// Eat a golden fish: a tip window, then red arrows over every golden fish on the stage. The
// growth bar stops just short of full until one is eaten, so the level cannot be won past the
// lesson.
class EatBigPart : public PartBase {
  public:
    static constexpr std::string_view RED_ARROW = "Prefabs/RedArrow";
    // The bar stops this many points short of the growth level's target.
    static constexpr float SCORE_KEPT_BACK = 5.0f;
    // The growth level of the fish the arrows point at.
    static constexpr int GOLDEN_LEVEL = 2;

    std::vector<engine::Weak<engine::GameObject>> arrows;
    engine::Vec3 sizeVector{2.0f, 2.0f, 2.0f};
    engine::Vec3 newVec{0.0f, 1.5f, 0.0f};
    engine::Weak<HungryController> hc;
    bool completed = false;
    engine::GameObject* hint = nullptr;

    ~EatBigPart() override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void DeleteAll() override;

    void KillEnemy(MovableObject* fish);
    void OnDestroyAttention();
    // The fish an arrow points at now.
    std::vector<engine::GameObject*> Marked() const;

  private:
    // Every golden fish on the stage has its arrow, and no arrow is left over a fish that
    // has gone back to the pool.
    void RefreshArrows();
    void HoldBackTheBar();
};

}  // namespace gillwick
