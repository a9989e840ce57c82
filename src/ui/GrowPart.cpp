/*
 * Opens a tip window and completes the part when the event of a closed window arrives.
 */
#include "ui/GrowPart.h"

#include "core/GameEvents.h"
#include "engine/events/Events.h"
#include "ui/MenuController.h"

namespace gillwick {

GrowPart::~GrowPart() = default;

void GrowPart::Start() {
    // With no window opened there is nothing to wait for, so the part completes at once.
    if (!OpenAttention(MenuController::ATTENTION_GROW)) {
        Complete();
    }
}

void GrowPart::OnEnable() {
    engine::Events::Add(GameEvents::ON_DESTROY_ATTENTION, this, &GrowPart::OnDestroyAttention);
}

void GrowPart::OnDisable() {
    engine::Events::Remove(GameEvents::ON_DESTROY_ATTENTION, this, &GrowPart::OnDestroyAttention);
}

void GrowPart::DeleteAll() {
    CloseAttention();
}

void GrowPart::OnDestroyAttention() {
    // Play is unfrozen before the part reports itself complete.
    Unfreeze();
    Complete();
}

}  // namespace gillwick
