/*
 * Slows whatever the level, danger and bonus controllers drive by handing them a speed multiplier,
 * and returns them to their default speed when the effect ends. Start gathers the controllers it
 * finds into one list, and Use and Stop both walk that list, so each one slowed is also one
 * restored. Start has to run before Use, or the list is empty and nothing slows.
 */
#include "level/Slowdown.h"

#include <string>

#include "economy/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "level/BonusController.h"
#include "level/DangerController.h"
#include "level/GameController.h"
#include "services/SoundManager.h"

namespace gillwick {

Slowdown::~Slowdown() = default;

void Slowdown::Awake() {
    // SpellController looks up and spends the balance by this id, so it must be set before the
    // first UpdateCount.
    id = std::string(Assets::TIME_ITEM_ID);
}

void Slowdown::Start() {
    const engine::GameObject* level = engine::GameObject::Find(LEVEL_OBJECT);
    if (level != nullptr) {
        gameController = level->GetComponent<GameController>();
        // A level without dangers or bonuses has no spawner of them to slow.
        dangerController = level->GetComponent<DangerController>();
        bonusController = level->GetComponent<BonusController>();
    }
    if (!gameController) {
        engine::Log::Error("Slowdown '" + gameObject()->name() + "': no level controller on '" +
                           std::string(LEVEL_OBJECT) + "', so the enemy fish keep their speed");
    }
    controllers.clear();
    // The casts give the three pointers the one type the list needs; a controller that was not
    // found is left out.
    for (Controller* controller : {static_cast<Controller*>(gameController.Get()),
                                   static_cast<Controller*>(dangerController.Get()),
                                   static_cast<Controller*>(bonusController.Get())}) {
        if (controller != nullptr) {
            controllers.emplace_back(controller);
        }
    }
}

void Slowdown::Use() {
    ReportUse(ANALYTICS_NAME);
    Spell::Use();
    slowing = true;
    if (particle != nullptr) {
        particle->Play();
    }
    if (SoundManager* sound = SoundManager::instance()) {
        sound->OnSound(sound->timeScaleSound);
    }
    // The handles are weak, so a controller destroyed since Start is skipped.
    for (const engine::Weak<Controller>& controller : controllers) {
        if (controller) {
            controller->SetMultiplierSpeed(multiplier);
        }
    }
}

void Slowdown::Stop() {
    Spell::Stop();
    slowing = false;
    if (particle != nullptr) {
        particle->Stop();
    }
    for (const engine::Weak<Controller>& controller : controllers) {
        if (controller) {
            controller->SetDefaultSpeed();
        }
    }
}

}  // namespace gillwick
