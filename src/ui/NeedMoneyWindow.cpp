/*
 * Passes the player's choice on: closing and both top-ups only raise game events, while the coin
 * advert goes straight to the ads helper.
 */
#include "ui/NeedMoneyWindow.h"

#include "core/GameEvents.h"
#include "engine/events/Events.h"
#include "services/GoogleAdsHelper.h"

namespace gillwick {

NeedMoneyWindow::~NeedMoneyWindow() = default;

void NeedMoneyWindow::Start() {
    helper = GoogleAdsHelper::Find();
}

void NeedMoneyWindow::OnCloseNeedMoneyWindow() {
    engine::Events::Raise(GameEvents::ON_CLOSE_NEED_MONEY_WINDOW);
}

void NeedMoneyWindow::TopUpCurrency() {
    engine::Events::Raise(GameEvents::TOP_UP_CURRENCY);
}

void NeedMoneyWindow::TopUpForFree() {
    engine::Events::Raise(GameEvents::TOP_UP_FOR_FREE);
}

void NeedMoneyWindow::FreeCoins() {
    // The weak helper may be empty, so it is looked up again; if none is found, the press does
    // nothing.
    if (!helper) {
        helper = GoogleAdsHelper::Find();
    }
    if (helper) {
        helper->StartCoinAds();
    }
}

}  // namespace gillwick
