/*
 * Awake reads App::isTilt once and activates the matching object; an unset one is skipped without
 * a message.
 */
#include "level/ControlAbilitySelector.h"

#include "core/App.h"
#include "engine/core/GameObject.h"

namespace gillwick {

ControlAbilitySelector::~ControlAbilitySelector() = default;

void ControlAbilitySelector::Awake() {
    engine::GameObject* shown = App::isTilt ? tilt : touch;
    if (shown != nullptr) {
        shown->SetActive(true);
    }
}

}  // namespace gillwick
