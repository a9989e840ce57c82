#pragma once

#include <string>

#include "engine/events/EventName.h"
#include "platform/StoreItem.h"

namespace platform {

// What the inventory reports. Balance changes carry the item, its new balance and the amount
// added (negative when taken). Events of a change go out once it is saved.
struct InventoryEvents {
    static constexpr engine::EventName<> INITIALIZED{"inventory.Initialized"};
    static constexpr engine::EventName<StoreItem, int, int> CURRENCY_BALANCE_CHANGED{
        "inventory.CurrencyBalanceChanged"};
    static constexpr engine::EventName<StoreItem, int, int> GOOD_BALANCE_CHANGED{
        "inventory.GoodBalanceChanged"};
    // The good and its new current upgrade.
    static constexpr engine::EventName<StoreItem, StoreItem> GOOD_UPGRADED{
        "inventory.GoodUpgraded"};
    // The item and the payload the buyer passed.
    static constexpr engine::EventName<StoreItem, std::string> ITEM_BOUGHT{"inventory.ItemBought"};
    // Raised when a purchase begins, before its price is checked; a purchase made inside a
    // larger change announces its start once that change is saved.
    static constexpr engine::EventName<StoreItem> PURCHASE_STARTED{"inventory.PurchaseStarted"};
    static constexpr engine::EventName<StoreItem> GOOD_EQUIPPED{"inventory.GoodEquipped"};
    static constexpr engine::EventName<StoreItem> GOOD_UNEQUIPPED{"inventory.GoodUnequipped"};
};

}  // namespace platform
