/*
 * Runs the growth power-up as a temporary size step on the player's fish. Use raises the fish's
 * temporary level and Stop takes it back, while Start and the level-change event refresh the
 * button through SetState. The listener is added in OnEnable and removed in OnDisable, so the two
 * must stay paired.
 */
#include "level/Grouth.h"

#include <string>

#include "core/GameEvents.h"
#include "economy/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "level/GameController.h"
#include "level/MainFish.h"
#include "level/MealBurst.h"
#include "services/SoundManager.h"

namespace gillwick {

Grouth::~Grouth() = default;

void Grouth::Awake() {
    id = std::string(Assets::BIG_ITEM_ID);
}

void Grouth::OnEnable() {
    engine::Events::Add(GameEvents::ON_LEVEL_CHANGE, this, &Grouth::OnLevelChange);
}

void Grouth::Start() {
    mainFish = FindMainFish();
    // The buttons may have been counted before the fish was known.
    if (!inUse) {
        SetState();
    }
}

void Grouth::OnDisable() {
    engine::Events::Remove(GameEvents::ON_LEVEL_CHANGE, this, &Grouth::OnLevelChange);
}

void Grouth::SetState() {
    const MainFish* fish = mainFish.Get();
    if (fish == nullptr) {
        Spell::SetState();
        return;
    }
    // With a count of 3, growth levels 0 and 1 enable the button and level 2 disables it; a count
    // of 0 disables it at any level.
    if (count > 0 && fish->currentLevel <= HIGHEST_USABLE_LEVEL) {
        EnableSpell();
    } else {
        DisableSpell();
    }
}

void Grouth::Use() {
    ReportUse(ANALYTICS_NAME);
    Spell::Use();
    MainFish* fish = mainFish.Get();
    if (fish == nullptr) {
        return;
    }
    fish->IncreaseTempLevel();
    if (SoundManager* sound = fish->sm.Get()) {
        sound->OnSound(sound->growthPowerSound);
    }
    engine::GameObject* level = engine::GameObject::Find(LEVEL_OBJECT);
    const auto* controller = level != nullptr ? level->GetComponent<GameController>() : nullptr;
    if (controller != nullptr && controller->mealBurst != nullptr) {
        controller->mealBurst->GrowthPowerUp(*fish);
    }
}

void Grouth::Stop() {
    Spell::Stop();
    if (MainFish* fish = mainFish.Get()) {
        // If the fish went from level 0 to 1 meanwhile, its temporary level is 1 as well, so
        // nothing shrinks.
        fish->DecreaseTempLevel();
    }
}

void Grouth::OnLevelChange() {
    // While the power-up runs the button stays as it is; its recharge ends with a refresh.
    if (!inUse) {
        SetState();
    }
}

}  // namespace gillwick
