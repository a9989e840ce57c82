#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/SaveSchema.h"
#include "platform/StoreAssets.h"
#include "platform/StoreCategory.h"
#include "platform/StoreItem.h"

namespace platform {

class SaveSession;

// The virtual-economy inventory: balances of currencies and goods, equipped goods within their
// categories, upgrade chains and purchases at virtual prices, kept in the save database.
//
// Every operation is one change of the save (see SaveSession): a purchase takes the price and
// gives the item together or not at all, and its events (InventoryEvents) go out once it is on
// disk. A refused or failed operation changes nothing, returns false and says why in the log.
// Balances never go below 0, owned-once goods never above 1 and the others never past the
// largest int: a gift beyond it fills the balance to the top.
class Inventory {
  public:
    // The tables of the inventory in the save.
    static const engine::SaveSchema SCHEMA;

    // The inventory of the running game.
    static Inventory& Current();

    Inventory();
    Inventory(const Inventory&) = delete;
    Inventory& operator=(const Inventory&) = delete;

    // Registers the catalogue's items, loads what the save holds for them and raises
    // INITIALIZED. A faulty catalogue entry is reported (item, field, value) and left out; the
    // result is false when there was one. Saved rows of items the catalogue no longer has are
    // kept untouched.
    bool Initialize(const StoreAssets& assets);
    bool IsInitialized() const { return initialized_; }
    int catalogueVersion() const { return version_; }

    // 0 for an item never given. An upgrade reads 1 once its good has reached it.
    int GetBalance(std::string_view itemId) const;
    bool Give(std::string_view itemId, int amount);
    bool Take(std::string_view itemId, int amount);
    // Pays the item's price and gives one of it; an upgrade is bought as the next level of its
    // good, a currency pack as the currency it holds. Refused when the price cannot be paid or
    // an owned-once good is already owned.
    bool Buy(std::string_view itemId, std::string_view payload = {});
    // Equips an owned equippable good and unequips the others of its category.
    bool Equip(std::string_view goodId);
    bool IsEquipped(std::string_view goodId) const;
    // 0 when no upgrade of the good is bought, else the level of its current upgrade (1-based).
    int GetUpgradeLevel(std::string_view goodId) const;
    // Empty when no upgrade of the good is bought.
    std::string GetCurrentUpgrade(std::string_view goodId) const;
    // Buys the next upgrade of the good, paying its price, and makes it current.
    bool Upgrade(std::string_view goodId);
    // Null (and logged) for an unknown identifier.
    const StoreItem* GetItem(std::string_view itemId) const;
    // The first and last level of the good's upgrade chain; null when it has none.
    const StoreItem* GetFirstUpgrade(std::string_view goodId) const;
    const StoreItem* GetLastUpgrade(std::string_view goodId) const;

  private:
    static constexpr int NONE = -1;

    struct Entry {
        StoreItem item;
        int balance = 0;
        bool equipped = false;
        int category = NONE;
        // Goods only: their upgrades, level 1 first.
        std::vector<int> chain;
        // Goods only: the position in `chain` of the current upgrade.
        int currentUpgrade = NONE;
        // Upgrades only: the good they belong to and their position in its chain.
        int good = NONE;
        int position = NONE;
    };

    // Which list of the catalogue an item comes from; each holds its own kinds.
    enum class List { Currencies, Goods, Packs };

    void Register(StoreItem item, List list, bool& sound);
    void CheckPrices(bool& sound);
    void CheckPacks(bool& sound);
    void BuildChains(bool& sound);
    void RegisterCategories(std::vector<StoreCategory> categories, bool& sound);
    bool PrepareTables();
    void Load();
    void LoadBalances();
    void LoadEquipped();
    void LoadUpgrades();

    int Find(std::string_view id, std::string_view operation) const;
    bool IsChangeable(int index, std::string_view operation) const;
    bool ChangeBalance(int index, int added);
    bool PayPrice(int index);
    bool StoreBalance(int index, int balance);
    bool StoreEquipped(int index, bool equipped);
    bool StoreUpgrade(int goodIndex, int position);
    void Notice(std::function<void()> raise);

    SaveSession& session_;
    std::vector<Entry> entries_;
    std::map<std::string, int, std::less<>> index_;
    std::vector<StoreCategory> categories_;
    int version_ = 0;
    bool initialized_ = false;
};

}  // namespace platform
