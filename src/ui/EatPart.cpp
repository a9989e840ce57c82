/*
 * Shows its hint and counts the KILL_ENEMY events heard while enabled, completing the part at
 * KILLS_TO_MEET.
 */
#include "ui/EatPart.h"

#include "core/GameEvents.h"
#include "engine/events/Events.h"
#include "level/MainFish.h"

namespace gillwick {

EatPart::~EatPart() = default;

void EatPart::Start() {
    ShowHint(hint, true);
}

void EatPart::OnEnable() {
    engine::Events::Add(GameEvents::KILL_ENEMY, this, &EatPart::KillEnemy);
}

void EatPart::OnDisable() {
    engine::Events::Remove(GameEvents::KILL_ENEMY, this, &EatPart::KillEnemy);
}

void EatPart::DeleteAll() {
    ShowHint(hint, false);
}

void EatPart::KillEnemy(MovableObject* fish) {
    // The player's own end is no meal.
    if (dynamic_cast<MainFish*>(fish) != nullptr) {
        return;
    }
    // Equality, not "at least": a fourth fish raises the count to 4 and does not complete the part
    // again.
    if (++killCount == KILLS_TO_MEET) {
        Complete();
    }
}

}  // namespace gillwick
