#pragma once

#include <queue>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"

namespace engine {
class Transform;
}

namespace gillwick {

class ScoreOnEat;

// The pool of floating score texts, on the level object "ScorePool". Idle texts are parked
// below it; a text on show is detached and comes back when it has faded. When every text is
// busy another one is made from the template and stays in the pool afterwards, so the pool
// grows to the largest number ever on show at once.
class ScoreController : public engine::Behaviour {
  public:
    static constexpr std::string_view SCORE_GO = "Prefabs/ScoreText";

    ~ScoreController() override;

    // Idle texts, oldest first.
    std::queue<ScoreOnEat*> scores;

    void Awake() override;

    // Shows value at target's place with soe, or with an idle text when soe is null.
    void CreateText(engine::Transform* target, const std::string& value, ScoreOnEat* soe = nullptr);
    // Null only when the pool is empty and the template cannot be made.
    ScoreOnEat* GetFromPool();
    void ToPool(ScoreOnEat* soe);
    engine::Routine PlayText(ScoreOnEat* soe);
};

}  // namespace gillwick
