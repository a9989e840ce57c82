/*
 * Switches between the shop's tabs and buys coin packs through the current inventory. Waking,
 * focusing by currency and a button click all end in OnButtonClick, which shows one tab's rows and
 * hides the others'. No field records the choice; it exists only in the state of the tabs' buttons
 * and rows.
 */
#include "ui/Shop.h"

#include <string>

#include "core/GameEvents.h"
#include "economy/Assets.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"
#include "engine/ui/TouchCollider.h"
#include "platform/Inventory.h"
#include "platform/StoreItem.h"
#include "services/MyAnalytics.h"
#include "services/SoundManager.h"
#include "ui/ShopItem.h"

namespace gillwick {

Shop::~Shop() = default;

void Shop::Awake() {
    UIBase::Awake();
    if (!items.empty() && items.front() && items.front()->bc != nullptr) {
        OnButtonClick(*items.front()->bc);
    }
}

void Shop::Start() {
    platform::Inventory& inventory = platform::Inventory::Current();
    // The balance works as a flag: the first start raises it from 0 to 1, and later starts leave
    // it alone while it isn't 0.
    if (inventory.GetBalance(Assets::SEE_SHOP_ITEM_ID) == 0) {
        inventory.Give(Assets::SEE_SHOP_ITEM_ID, 1);
    }
}

void Shop::SetFocusTo(Currency cur) {
    for (const auto& tab : items) {
        if (tab && tab->currency == cur && tab->bc != nullptr) {
            OnButtonClick(*tab->bc);
            return;
        }
    }
}

void Shop::OnButtonClick(engine::TouchCollider& button) {
    ShopItem* chosen = nullptr;
    for (const auto& tab : items) {
        if (tab && tab->bc == &button) {
            chosen = tab.Get();
            break;
        }
    }
    // The search ends before any tab is touched, so an unknown button leaves the current choice
    // standing.
    if (chosen == nullptr) {
        return;
    }
    chosen->DisableObjects();
    chosen->HideItems(false);
    for (const auto& tab : items) {
        if (tab && tab.Get() != chosen) {
            tab->EnableObjects();
            tab->HideItems(true);
        }
    }
}

void Shop::CloseShop() {
    engine::Events::Raise(GameEvents::ON_CLOSE_SHOP);
}

void Shop::BuyCoinsPack(std::string_view packId) {
    platform::Inventory& inventory = platform::Inventory::Current();
    const platform::StoreItem* pack = inventory.GetItem(packId);
    if (pack == nullptr || !pack->price) {
        engine::Log::Error("Shop: the coin pack '" + std::string(packId) + "' is not for sale");
        return;
    }
    // With a price of 30, a balance of 29 leads to the gem tab, while exactly 30 goes on to Buy.
    if (inventory.GetBalance(pack->price->currencyId) < pack->price->amount) {
        SetFocusTo(Currency::GEM);
        return;
    }
    if (!inventory.Buy(packId)) {
        return;
    }
    if (SoundManager* sm = SoundManager::instance()) {
        sm->OnSound(sm->buySound);
    }
    MyAnalytics::EventBuy(packId);
}

}  // namespace gillwick
