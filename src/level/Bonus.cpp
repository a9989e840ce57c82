/*
 * Moves a bonus to a given height and shows the pop-up for collecting it. ToRespPosition places it
 * and picks its speed, ToFinishPosition sets the target, and Update then moves it until it arrives
 * and raises ON_BONUS_FINISH. Pop-ups come from the ScoreController found in Awake; without one
 * the bonus still moves.
 */
#include "level/Bonus.h"

#include <string>

#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "level/GameController.h"
#include "level/MainFish.h"
#include "level/Mouth.h"
#include "level/ScoreController.h"
#include "level/ScoreOnEat.h"

namespace gillwick {

Bonus::~Bonus() = default;

void Bonus::Awake() {
    myTransform = transform();
    lastScale = myTransform->localScale();
    engine::GameObject* pool = engine::GameObject::Find("ScorePool");
    sc = pool != nullptr ? pool->GetComponent<ScoreController>() : nullptr;
    if (sc == nullptr) {
        engine::Log::ErrorOnce("Bonus '" + gameObject()->name() +
                               "': the scene has no active 'ScorePool' with a ScoreController, "
                               "so collected bonuses show no pop-up");
    }
}

void Bonus::ToRespPosition(const engine::Vec3& position) {
    myTransform->SetPosition(position);
    // A slowSpeed of 0 counts as not set, and baseSpeed applies.
    speed = slowSpeed != 0.0f ? slowSpeed : baseSpeed;
    canEat = true;
}

void Bonus::ToFinishPosition(float height) {
    newPosition = height;
    go = true;
}

void Bonus::Cancel() {}

void Bonus::Update() {
    if (!go) {
        return;
    }
    engine::Vec3 at = myTransform->position();
    newY = engine::Mathf::MoveTowards(at.y, newPosition, speed * engine::Time::deltaTime());
    myTransform->SetPosition({at.x, newY, at.z});
    if (newPosition - newY < ARRIVAL_DISTANCE) {
        // Cleared before the event, so that a listener can call ToFinishPosition for a further
        // move without it being cancelled here.
        go = false;
        engine::Events::Raise(GameEvents::ON_BONUS_FINISH, this);
    }
}

// A value of 5 gives the text "+5" with the icon of its type; sprite matters only for SPELL. When
// the pop-up lacks that icon, the text is still shown without it.
void Bonus::CreateCoinText(engine::Transform* target, int value, BonusType type, int sprite) {
    // Without a place to show it, no pop-up is taken out of the pool.
    if (sc == nullptr || target == nullptr) {
        return;
    }
    ScoreOnEat* popup = sc->GetFromPool();
    if (popup == nullptr) {
        return;
    }
    const std::string text = "+" + std::to_string(value);
    popup->SetText(text);
    engine::SpriteRenderer* icon = nullptr;
    switch (type) {
        case BonusType::GOLD:
            icon = popup->coin;
            break;
        case BonusType::DIAMOND:
            icon = popup->diamond;
            break;
        case BonusType::SPELL:
            popup->SetSprite(sprite);
            icon = popup->spell;
            break;
    }
    if (icon != nullptr) {
        icon->gameObject()->SetActive(true);
    }
    sc->CreateText(target, text, popup);
}

// Gives null, after an error in the log, when the controller, the fish or its mouth is missing;
// CreateCoinText takes a null target as no pop-up.
engine::Transform* Bonus::MainFishMouth() const {
    const MainFish* fish = gc != nullptr ? gc->mainFish : nullptr;
    if (fish == nullptr || fish->mouth == nullptr) {
        engine::Log::Error("Bonus '" + gameObject()->name() +
                           "': gc names no level controller with a player's fish and its mouth, "
                           "so its pop-up has no place");
        return nullptr;
    }
    return fish->mouth->transform();
}

}  // namespace gillwick
