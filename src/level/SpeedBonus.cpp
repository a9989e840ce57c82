/*
 * Raises the speed of the player's fish for the length of the bonus. Start takes the fish and its
 * particle effect from gc, Apply sets the raised speed and Cancel puts baseSpeed back; without a
 * fish both do nothing.
 */
#include "level/SpeedBonus.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "level/GameController.h"
#include "level/MainFish.h"

namespace gillwick {

SpeedBonus::~SpeedBonus() = default;

void SpeedBonus::Start() {
    mainFish = gc != nullptr ? gc->mainFish : nullptr;
    if (mainFish == nullptr) {
        engine::Log::Error("SpeedBonus '" + gameObject()->name() +
                           "': gc names no level controller with a player's fish to speed up");
        return;
    }
    particle = mainFish->speedBonusParticle;
}

void SpeedBonus::Apply() {
    if (mainFish == nullptr) {
        return;
    }
    // The gain is on the default speed, so a speed upgrade keeps its own share on top.
    const float d = mainFish->defaultSpeed;
    // With defaultSpeed 10, baseSpeed 12 and bonusSpeed 1.1 this gives 12 + (11 - 10) = 13.
    // Starting from baseSpeed, not speed, keeps a second Apply from stacking.
    mainFish->speed = mainFish->baseSpeed + (d * bonusSpeed - d);
    if (particle != nullptr) {
        particle->Play();
    }
}

void SpeedBonus::Cancel() {
    if (mainFish == nullptr) {
        return;
    }
    if (particle != nullptr) {
        particle->Stop();
    }
    mainFish->speed = mainFish->baseSpeed;
}

}  // namespace gillwick
