#pragma once

#include <optional>
#include <string>

namespace platform {

// One item of the virtual-economy inventory, as a catalogue describes it.
struct StoreItem {
    enum class Kind {
        // A balance of whole units.
        Currency,
        // A balance of whole units: buying one adds 1, using one takes 1.
        SingleUse,
        // Owned (balance 1) or not (0).
        Lifetime,
        // A lifetime good that can be equipped; equipping it unequips the other goods of its
        // category.
        Equippable,
        // One level of an upgrade chain attached to a good.
        Upgrade,
        // A bundle of a currency: buying one pays its price and adds `packAmount` of
        // `packCurrencyId`. The pack itself keeps no balance.
        CurrencyPack,
    };

    // Paid with `amount` of the item `currencyId` (a currency, or any item with a balance).
    struct Price {
        std::string currencyId;
        int amount = 0;
    };

    Kind kind = Kind::SingleUse;
    std::string id;
    std::string name;
    std::string description;
    // None: the item is never sold; the game only gives and takes it.
    std::optional<Price> price;
    // Upgrades only: the good they upgrade and their neighbours in its chain (empty for the
    // first and the last level).
    std::string upgradedGoodId;
    std::string previousUpgradeId;
    std::string nextUpgradeId;
    // Currency packs only: what one pack holds.
    std::string packCurrencyId;
    int packAmount = 0;

    bool IsOwnedOnce() const { return kind == Kind::Lifetime || kind == Kind::Equippable; }
};

}  // namespace platform
