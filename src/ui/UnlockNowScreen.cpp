/*
 * Handles the offer to open the second world. The balance decides between two ways out: the event
 * for the money window, or giving the item, opening the gate, closing this window and reporting
 * the purchase.
 */
#include "ui/UnlockNowScreen.h"

#include <string>

#include "core/GameEvents.h"
#include "economy/Assets.h"
#include "economy/LevelUpAssets.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"
#include "platform/Gate.h"
#include "platform/Inventory.h"
#include "platform/Progression.h"
#include "services/MyAnalytics.h"

namespace gillwick {

UnlockNowScreen::~UnlockNowScreen() = default;

void UnlockNowScreen::CloseBuyUnlockWindow() {
    engine::Events::Raise(GameEvents::CLOSE_BUY_UNLOCK_WORLD_WINDOW);
}

void UnlockNowScreen::BuyUnlockWorld() {
    const auto& price = Assets::WORLD2_OPEN_GOOD.price;
    platform::Inventory& inventory = platform::Inventory::Current();
    // A good without a price is turned down like a balance that is too low. The exact amount is
    // enough: at a price of 50, 49 is refused and 50 goes on.
    if (!price || inventory.GetBalance(price->currencyId) < price->amount) {
        engine::Events::Raise(GameEvents::NEED_MONEY_WINDOW);
        return;
    }
    inventory.Give(Assets::OPENW2_BYGEM_ITEM_ID, 1);
    platform::Gate* gate =
        platform::Progression::Current().FindGate(LevelUpAssets::PURSCHABLE_GATE_WORLD2);
    // The item has been given by now, so a missing gate is logged and the window still closes.
    if (gate == nullptr) {
        engine::Log::Error("UnlockNowScreen: the progression store has no gate '" +
                           std::string(LevelUpAssets::PURSCHABLE_GATE_WORLD2) + "'");
    } else {
        gate->Open();
    }
    CloseBuyUnlockWindow();
    MyAnalytics::EventBuy(MyAnalytics::UNLOCK_WORLD);
}

}  // namespace gillwick
