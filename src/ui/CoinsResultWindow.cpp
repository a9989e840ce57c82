#include "ui/CoinsResultWindow.h"

#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"

namespace gillwick {

CoinsResultWindow::~CoinsResultWindow() = default;

void CoinsResultWindow::RemoveCoinsResultWindow() {
    Destroy(gameObject());
}

void CoinsResultWindow::OnEnable() {
    engine::Events::Add(GameEvents::REMOVE_COINS_RESULT_WINDOW, this,
                        &CoinsResultWindow::RemoveCoinsResultWindow);
}

void CoinsResultWindow::OnDisable() {
    engine::Events::Remove(GameEvents::REMOVE_COINS_RESULT_WINDOW, this,
                           &CoinsResultWindow::RemoveCoinsResultWindow);
}

}  // namespace gillwick
