/*
 * Fills power-up rows from the platform inventory and carries out a purchase from one of them. A
 * row's asset string is the key to everything: the catalogue item, the balance and the purchase.
 * The display methods get their rows from the caller, while Buy finds its row from the pressed
 * control and writes nothing to that row itself.
 */
#include "ui/PowerUps.h"

#include <string>

#include "core/App.h"
#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"
#include "platform/Inventory.h"
#include "platform/StoreItem.h"
#include "services/MyAnalytics.h"
#include "services/SoundManager.h"
#include "ui/ItemsItem.h"

namespace gillwick {

void PowerUps::ShowPrices(const std::vector<ItemsItem*>& rows) {
    platform::Inventory& inventory = platform::Inventory::Current();
    for (ItemsItem* row : rows) {
        const platform::StoreItem* item = inventory.GetItem(row->GetAsset());
        // A row whose asset has no catalogue item or no price keeps the price it showed before.
        if (item != nullptr && item->price) {
            row->SetPrice(item->price->amount);
        }
    }
}

void PowerUps::ShowCounts(const std::vector<ItemsItem*>& rows) {
    platform::Inventory& inventory = platform::Inventory::Current();
    for (ItemsItem* row : rows) {
        const int balance = inventory.GetBalance(row->GetAsset());
        row->SetCount(balance);
        // This only switches buttons off; a balance of 0 leaves them as they are.
        if (row->asset == ItemsItem::Asset::BUFF && balance > 0) {
            if (row->button != nullptr) {
                row->button->SetActive(false);
            }
            if (row->buttonAds != nullptr) {
                row->buttonAds->SetActive(false);
            }
        }
    }
}

void PowerUps::Buy(engine::GameObject& control, SoundManager* sm) {
    ItemsItem* row = control.GetComponentInParent<ItemsItem>();
    if (row == nullptr) {
        engine::Log::Error("PowerUps: the buy control '" + control.name() +
                           "' belongs to no power-up row");
        return;
    }
    const std::string item(row->GetAsset());
    platform::Inventory& inventory = platform::Inventory::Current();
    const platform::StoreItem* sold = inventory.GetItem(item);
    if (sold == nullptr || !sold->price) {
        engine::Log::Error("PowerUps: the power-up '" + item + "' has no price to pay");
        return;
    }
    // A balance equal to the price is enough: at a price of 50, a balance of 50 goes on to the
    // purchase and 49 opens the window.
    if (inventory.GetBalance(sold->price->currencyId) < sold->price->amount) {
        engine::Events::Raise(GameEvents::NEED_MONEY_WINDOW_WITHOUT_DESTROY);
        return;
    }
    // A refused purchase ends here, so the sound and the analytics event follow only a completed
    // one.
    if (!inventory.Buy(item)) {
        return;
    }
    App::UpdateCachedBalancesFromDB(item);
    if (sm != nullptr) {
        sm->OnSound(sm->buySound);
    }
    MyAnalytics::EventLevels(
        platform::AnalyticsParameters{{std::string(MyAnalytics::BUY_BUFFS), item + "_buy"}});
}

}  // namespace gillwick
