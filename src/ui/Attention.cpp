/*
 * Closing only raises ON_DESTROY_ATTENTION; the listeners do the rest.
 */
#include "ui/Attention.h"

#include "core/GameEvents.h"
#include "engine/events/Events.h"

namespace gillwick {

Attention::~Attention() = default;

void Attention::CloseWindow() {
    engine::Events::Raise(GameEvents::ON_DESTROY_ATTENTION);
}

}  // namespace gillwick
