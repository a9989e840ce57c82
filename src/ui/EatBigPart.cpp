/*
 * Teaches eating a gold fish with a tip, a hint and arrows, and keeps the growth bar from filling
 * meanwhile. Start opens the tip and finds the hungry controller; each Update then matches the
 * arrows to the fish on the stage and pauses the bar near its target. KILL_ENEMY with a FishGold
 * releases the bar and completes the part, after which Update does nothing. DeleteAll clears the
 * arrows, the pause, the hint and the tip.
 */
#include "ui/EatBigPart.h"

#include <algorithm>

#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/events/Events.h"
#include "engine/scene/Resources.h"
#include "level/Fish.h"
#include "level/FishGold.h"
#include "level/GameController.h"
#include "level/HungryController.h"
#include "level/HungryRules.h"
#include "level/LevelRules.h"
#include "level/MainFish.h"
#include "ui/ArrowFishFollow.h"
#include "ui/MenuController.h"

namespace gillwick {

EatBigPart::~EatBigPart() = default;

void EatBigPart::Start() {
    // With the tip open the hint waits for OnDestroyAttention; without it the hint shows at once.
    if (!OpenAttention(MenuController::ATTENTION_EAT_GOLD_FISH)) {
        ShowHint(hint, true);
    }
    GameController* level = Level();
    hc = level != nullptr ? level->hungryController : nullptr;
    RefreshArrows();
}

void EatBigPart::OnEnable() {
    engine::Events::Add(GameEvents::KILL_ENEMY, this, &EatBigPart::KillEnemy);
    engine::Events::Add(GameEvents::ON_DESTROY_ATTENTION, this, &EatBigPart::OnDestroyAttention);
}

void EatBigPart::OnDisable() {
    engine::Events::Remove(GameEvents::KILL_ENEMY, this, &EatBigPart::KillEnemy);
    engine::Events::Remove(GameEvents::ON_DESTROY_ATTENTION, this, &EatBigPart::OnDestroyAttention);
}

void EatBigPart::Update() {
    if (completed) {
        return;
    }
    RefreshArrows();
    HoldBackTheBar();
}

void EatBigPart::DeleteAll() {
    for (const auto& arrow : arrows) {
        if (arrow) {
            engine::Object::Destroy(arrow.Get());
        }
    }
    arrows.clear();
    // Whatever ends the lesson, the bar may fill again.
    if (hc) {
        hc->pause = false;
    }
    ShowHint(hint, false);
    CloseAttention();
}

void EatBigPart::KillEnemy(MovableObject* fish) {
    if (completed || !engine::IsExactly<FishGold>(fish)) {
        return;
    }
    // Set together with the release of the bar: otherwise the next Update could pause it again.
    completed = true;
    if (hc) {
        hc->pause = false;
    }
    Complete();
}

void EatBigPart::OnDestroyAttention() {
    Unfreeze();
    ShowHint(hint, true);
}

// Arrows whose object or target is gone are left out, so the list holds no null.
std::vector<engine::GameObject*> EatBigPart::Marked() const {
    std::vector<engine::GameObject*> marked;
    for (const auto& arrow : arrows) {
        const auto* follow = arrow ? arrow->GetComponent<ArrowFishFollow>() : nullptr;
        if (follow != nullptr && follow->target) {
            marked.push_back(follow->target.Get());
        }
    }
    return marked;
}

void EatBigPart::RefreshArrows() {
    GameController* level = Level();
    if (level == nullptr || level->fishRules == nullptr) {
        return;
    }
    // A pooled fish can still exist as an object, so a live target is not enough: it must be
    // listed among the enemies, be active and be out of the pool.
    auto onStage = [level](const engine::GameObject* object) {
        return std::any_of(level->enemies.begin(), level->enemies.end(),
                           [object](const MovableObject* swimmer) {
                               return swimmer->gameObject() == object &&
                                      object->activeInHierarchy() && !swimmer->inPool;
                           });
    };
    // Stale arrows go before Marked is read, so a fish that lost its arrow is free to get a new
    // one. An entry whose arrow object is already gone is just dropped.
    std::erase_if(arrows, [&onStage](const engine::Weak<engine::GameObject>& arrow) {
        const auto* follow = arrow ? arrow->GetComponent<ArrowFishFollow>() : nullptr;
        if (follow != nullptr && follow->target && onStage(follow->target.Get())) {
            return false;
        }
        if (arrow) {
            engine::Object::Destroy(arrow.Get());
        }
        return true;
    });
    // Read once and not updated in the loop, which relies on the level listing each fish once.
    const std::vector<engine::GameObject*> marked = Marked();
    for (MovableObject* swimmer : level->enemies) {
        auto* fish = dynamic_cast<Fish*>(swimmer);
        const LevelRule* rule =
            fish != nullptr ? level->fishRules->GetLevelRuleByFish(fish) : nullptr;
        // A swimmer that is no Fish, or has no rule, ends up with a null rule and is skipped here.
        if (rule == nullptr || rule->level != GOLDEN_LEVEL || !onStage(fish->gameObject()) ||
            std::find(marked.begin(), marked.end(), fish->gameObject()) != marked.end()) {
            continue;
        }
        engine::GameObject* arrow = engine::Object::Instantiate(engine::Resources::Load(RED_ARROW));
        auto* follow = arrow != nullptr ? arrow->GetComponent<ArrowFishFollow>() : nullptr;
        if (follow == nullptr) {
            return;
        }
        arrow->transform().SetLocalScale(sizeVector);
        follow->target = fish->gameObject();
        follow->vec = newVec;
        // Run by hand once target and offset are set, so the first follow step does not wait for
        // the engine's own call.
        follow->LateUpdate();
        arrows.emplace_back(arrow);
    }
}

// Only ever sets the pause; KillEnemy and DeleteAll lift it.
void EatBigPart::HoldBackTheBar() {
    if (!hc || hc->hr == nullptr || hc->fish == nullptr) {
        return;
    }
    // The growth level indexes the score table, so it is kept within 0 to 2.
    const int level = std::clamp(hc->fish->currentLevel, 0, 2);
    // With a target of 100 and 5 points kept back, the bar pauses from a score of 95.
    if (hc->currentScore + SCORE_KEPT_BACK >=
        static_cast<float>(hc->hr->nextLevelScore[static_cast<std::size_t>(level)])) {
        hc->pause = true;
    }
}

}  // namespace gillwick
