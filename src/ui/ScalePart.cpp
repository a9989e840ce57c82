/*
 * Runs a part that consists of one attention window and completes when the event of that window's
 * destruction arrives.
 */
#include "ui/ScalePart.h"

#include "core/GameEvents.h"
#include "engine/events/Events.h"
#include "ui/MenuController.h"

namespace gillwick {

ScalePart::~ScalePart() = default;

void ScalePart::Start() {
    if (!OpenAttention(MenuController::ATTENTION_SCALE)) {
        // If the window did not open, there is no closing to wait for.
        Complete();
    }
}

void ScalePart::OnEnable() {
    engine::Events::Add(GameEvents::ON_DESTROY_ATTENTION, this, &ScalePart::OnDestroyAttention);
}

void ScalePart::OnDisable() {
    engine::Events::Remove(GameEvents::ON_DESTROY_ATTENTION, this, &ScalePart::OnDestroyAttention);
}

void ScalePart::DeleteAll() {
    CloseAttention();
}

void ScalePart::OnDestroyAttention() {
    Unfreeze();
    Complete();
}

}  // namespace gillwick
