/*
 * Turns a press into a game event and changes no level state itself.
 */
#include "ui/PauseButton.h"

#include "core/GameEvents.h"
#include "engine/events/Events.h"

namespace gillwick {

PauseButton::~PauseButton() = default;

void PauseButton::OnPauseClick() {
    engine::Events::Raise(GameEvents::ON_PAUSE_CLICK);
}

}  // namespace gillwick
