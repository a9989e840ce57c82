/*
 * Starts the coin advert through the helper and destroys its own object when
 * REMOVE_COINS_RESULT_WINDOW is raised, which it hears only between OnEnable and OnDisable.
 */
#include "ui/CoinsResultWindow.h"

#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "services/GoogleAdsHelper.h"

namespace gillwick {

CoinsResultWindow::~CoinsResultWindow() = default;

void CoinsResultWindow::Start() {
    helper = GoogleAdsHelper::Find();
}

void CoinsResultWindow::showForCoins() {
    // The helper looked up in Start may have been missing or may be gone; with none found now
    // either, nothing happens.
    if (!helper) {
        helper = GoogleAdsHelper::Find();
    }
    if (helper) {
        helper->StartCoinAds150();
    }
}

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
