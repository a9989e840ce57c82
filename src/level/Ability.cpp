#include "level/Ability.h"

#include <string>

#include "core/App.h"
#include "core/GameEvents.h"
#include "economy/PlayedCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/ProgressBar.h"
#include "level/AbilityController.h"

namespace gillwick {

Ability::~Ability() = default;

void Ability::Start() {
    const int upgrade = PlayedCharacter::AbilityLevel();
    if (upgrade > 0) {
        regenLineCD = regenLineCD - regenLineCD * (App::abilityBonus * static_cast<float>(upgrade));
    }
    if (progressBar == nullptr) {
        engine::Log::Error("Ability '" + gameObject()->name() +
                           "': no progressBar, so the ability never has a full charge");
    }
    engine::GameObject* holder = engine::GameObject::Find(AbilityController::OBJECT_NAME);
    auto* controller = holder != nullptr ? holder->GetComponent<AbilityController>() : nullptr;
    if (controller == nullptr) {
        engine::Log::Error("Ability '" + gameObject()->name() + "': the level has no active '" +
                           std::string(AbilityController::OBJECT_NAME) + "' to serve");
        return;
    }
    controller->ability = this;
}

float Ability::Charge() const {
    return progressBar != nullptr ? progressBar->value() : 0.0f;
}

engine::Routine Ability::Drain() {
    // Game time: the charge stands still while the game is paused.
    tempTime = 0.0f;
    while (progressBar != nullptr && progressBar->value() > 0.0f && inUse) {
        progressBar->SetValue(fullLineCD > 0.0f ? 1.0f - tempTime / fullLineCD : 0.0f);
        co_await engine::NextFrame{};
        tempTime += engine::Time::deltaTime();
    }
    // Held to the end or let go: either way the controls let go of the ability.
    engine::Events::Raise(GameEvents::ON_CANCEL_2_FINGERS);
}

engine::Routine Ability::Refill() {
    tempTime = 0.0f;
    if (progressBar == nullptr) {
        co_return;
    }
    // A refill interrupted by a new use simply stops; the next one starts from where it was.
    const float from = progressBar->value();
    const float duration = regenLineCD;
    while (progressBar->value() < 1.0f && !inUse) {
        progressBar->SetValue(duration > 0.0f ? from + tempTime / duration : 1.0f);
        co_await engine::NextFrame{};
        tempTime += engine::Time::deltaTime();
    }
    if (progressBar->value() == 1.0f && regenEndEffect != nullptr) {
        regenEndEffect->Play();
    }
}

}  // namespace gillwick
