/*
 * Keeps the balances, equipped goods and upgrade levels of a store catalogue, in memory and in
 * three save tables. Initialize checks the catalogue, leaves out or takes off sale what does not
 * fit, then loads the save over the fresh entries; until then Find refuses lookups and changes.
 * Entries refer to each other by their index in entries_, and index_ leads from an id to that
 * index. A change runs inside session_.Run: the Store methods write the row first, then memory,
 * and register an undo, while events go through Notice to wait for the commit.
 */
#include "platform/Inventory.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"
#include "engine/storage/SaveDatabase.h"
#include "engine/storage/Statement.h"
#include "engine/storage/Transaction.h"
#include "platform/InventoryEvents.h"
#include "platform/SaveSession.h"

namespace platform {
namespace {

// Nothing in these tables refers to the catalogue, so a row can outlive its item; the Load methods
// skip such rows. The upserts in StoreBalance and StoreUpgrade rely on the primary keys to find
// the row they replace.
constexpr std::string_view CREATE_TABLES =
    "CREATE TABLE inventory_balances ("
    "item_id TEXT PRIMARY KEY NOT NULL, balance INTEGER NOT NULL CHECK (balance >= 0));"
    "CREATE TABLE inventory_equipped (good_id TEXT PRIMARY KEY NOT NULL);"
    "CREATE TABLE inventory_upgrades ("
    "good_id TEXT PRIMARY KEY NOT NULL, upgrade_id TEXT NOT NULL)";

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

void CatalogueError(const StoreItem& item, std::string_view field, std::string_view problem) {
    engine::Log::Error("store catalogue: item " + Quoted(item.id) + ", field " +
                       std::string(field) + ": " + std::string(problem));
}

}  // namespace

const engine::SaveSchema Inventory::SCHEMA{"inventory", 1, CREATE_TABLES, "the inventory"};

Inventory& Inventory::Current() {
    return engine::Runtime::Current().Service<Inventory>();
}

Inventory::Inventory() : session_(SaveSession::Current()) {}

// Can be called again: the lists are emptied first and the state is read from the save anew. False
// means that a check found a fault in the catalogue; the inventory still works with what passed.
// Trouble with the save does not affect the result.
bool Inventory::Initialize(const StoreAssets& assets) {
    entries_.clear();
    index_.clear();
    categories_.clear();
    version_ = assets.GetVersion();
    bool sound = true;
    // All three lists are registered before the checks, since prices, packs and chains look up
    // items of other lists by id.
    for (StoreItem& currency : assets.GetCurrencies()) {
        Register(std::move(currency), List::Currencies, sound);
    }
    for (StoreItem& good : assets.GetGoods()) {
        Register(std::move(good), List::Goods, sound);
    }
    for (StoreItem& pack : assets.GetCurrencyPacks()) {
        Register(std::move(pack), List::Packs, sound);
    }
    // Load comes last because LoadUpgrades and LoadEquipped compare the save with the links that
    // BuildChains and RegisterCategories set.
    CheckPrices(sound);
    CheckPacks(sound);
    BuildChains(sound);
    RegisterCategories(assets.GetCategories(), sound);
    Load();
    initialized_ = true;
    engine::Log::Info(
        "inventory: " + std::to_string(entries_.size()) + " items of catalogue version " +
        std::to_string(version_) +
        (session_.database() != nullptr ? " loaded from the save" : " kept in memory only"));
    // initialized_ is already set, so a listener can use the inventory from inside this event.
    engine::Events::Raise(InventoryEvents::INITIALIZED);
    return sound;
}

// Refuses an item with an empty id, in the wrong list or with an id already taken, so each id in
// index_ leads to exactly one entry and the first item with an id wins. Upgrades belong in the
// goods list.
void Inventory::Register(StoreItem item, List list, bool& sound) {
    if (item.id.empty()) {
        CatalogueError(item, "id", "empty; the item is left out");
        sound = false;
        return;
    }
    const bool currency = item.kind == StoreItem::Kind::Currency;
    const bool pack = item.kind == StoreItem::Kind::CurrencyPack;
    std::string_view misplaced;
    if (list == List::Currencies && !currency) {
        misplaced = "the currency list holds something else";
    } else if (list == List::Goods && (currency || pack)) {
        misplaced = "the goods list holds a currency or a pack";
    } else if (list == List::Packs && !pack) {
        misplaced = "the pack list holds something else";
    }
    if (!misplaced.empty()) {
        CatalogueError(item, "kind", std::string(misplaced) + "; the item is left out");
        sound = false;
        return;
    }
    if (index_.contains(item.id)) {
        CatalogueError(item, "id", "used twice; the second item is left out");
        sound = false;
        return;
    }
    index_.emplace(item.id, static_cast<int>(entries_.size()));
    Entry entry;
    entry.item = std::move(item);
    entries_.push_back(std::move(entry));
}

// Takes away a price that cannot be honoured but leaves the item in the catalogue. A price that
// remains names a known item and an amount of at least 0, so PayPrice can use the lookup untested
// and negate the amount.
void Inventory::CheckPrices(bool& sound) {
    for (Entry& entry : entries_) {
        if (!entry.item.price) {
            continue;
        }
        const StoreItem::Price& price = *entry.item.price;
        const auto currency = index_.find(price.currencyId);
        if (currency == index_.end()) {
            CatalogueError(entry.item, "price.currencyId",
                           "unknown item " + Quoted(price.currencyId) + "; it is not for sale");
            entry.item.price.reset();
            sound = false;
        } else if (entries_[currency->second].item.kind == StoreItem::Kind::Upgrade) {
            CatalogueError(entry.item, "price.currencyId",
                           "the upgrade " + Quoted(price.currencyId) +
                               " has no balance to pay with; it is not for sale");
            entry.item.price.reset();
            sound = false;
        } else if (price.amount < 0) {
            CatalogueError(entry.item, "price.amount",
                           std::to_string(price.amount) + " is negative; it is not for sale");
            entry.item.price.reset();
            sound = false;
        }
    }
}

// A pack still priced after this names a real currency and holds at least 1 of it, so Buy can look
// the currency up untested. A pack without a price is passed over because Buy turns it away before
// its contents matter.
void Inventory::CheckPacks(bool& sound) {
    for (Entry& entry : entries_) {
        StoreItem& pack = entry.item;
        if (pack.kind != StoreItem::Kind::CurrencyPack || !pack.price) {
            continue;
        }
        const auto currency = index_.find(pack.packCurrencyId);
        if (currency == index_.end() ||
            entries_[currency->second].item.kind != StoreItem::Kind::Currency) {
            CatalogueError(pack, "packCurrencyId",
                           Quoted(pack.packCurrencyId) + " is not a currency; it is not for sale");
            pack.price.reset();
            sound = false;
        } else if (pack.packAmount <= 0) {
            CatalogueError(pack, "packAmount",
                           std::to_string(pack.packAmount) + " is not above 0; it is not for sale");
            pack.price.reset();
            sound = false;
        }
    }
}

// Links upgrades into one chain per good in three passes: find the upgrades whose good exists,
// walk from each first level along nextUpgradeId, then report those that no walk reached. For
// levels A, B and C, the good's chain holds their indices in that order and their positions are 0,
// 1 and 2.
void Inventory::BuildChains(bool& sound) {
    // Upgrades whose good exists; only those can be linked into a chain.
    std::vector<bool> attachable(entries_.size(), false);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const StoreItem& upgrade = entries_[i].item;
        if (upgrade.kind != StoreItem::Kind::Upgrade) {
            continue;
        }
        const auto good = index_.find(upgrade.upgradedGoodId);
        const bool isGood = good != index_.end() &&
                            entries_[good->second].item.kind != StoreItem::Kind::Upgrade &&
                            entries_[good->second].item.kind != StoreItem::Kind::Currency;
        if (!isGood) {
            CatalogueError(upgrade, "upgradedGoodId",
                           Quoted(upgrade.upgradedGoodId) +
                               " is not a good of the catalogue; the upgrade is never reached");
            sound = false;
        }
        attachable[i] = isGood;
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!attachable[i] || !entries_[i].item.previousUpgradeId.empty()) {
            continue;
        }
        // The lookup cannot miss: attachable is true only where this good was found.
        const int good = index_.find(entries_[i].item.upgradedGoodId)->second;
        Entry& owner = entries_[good];
        if (!owner.chain.empty()) {
            CatalogueError(entries_[i].item, "previousUpgradeId",
                           "empty, but " + Quoted(owner.item.id) +
                               " already has a first upgrade; this one is never reached");
            sound = false;
            continue;
        }
        // Walk the chain from its first level; a link that does not lead back stops it there.
        for (int at = static_cast<int>(i);;) {
            owner.chain.push_back(at);
            entries_[at].good = good;
            entries_[at].position = static_cast<int>(owner.chain.size()) - 1;
            const StoreItem& level = entries_[at].item;
            if (level.nextUpgradeId.empty()) {
                break;
            }
            const auto next = index_.find(level.nextUpgradeId);
            // Both ends must agree: the next level names this one as its previous, and the same
            // good. Requiring its good to be NONE keeps a level from being placed twice, so the
            // walk is sure to end.
            const bool linked =
                next != index_.end() && attachable[next->second] &&
                entries_[next->second].item.previousUpgradeId == level.id &&
                entries_[next->second].item.upgradedGoodId == level.upgradedGoodId &&
                entries_[next->second].good == NONE;
            if (!linked) {
                CatalogueError(level, "nextUpgradeId",
                               Quoted(level.nextUpgradeId) +
                                   " is not the next level of the same chain; the chain ends here");
                sound = false;
                break;
            }
            at = next->second;
        }
    }
    // An upgrade still without a good here was on no walk, for example B naming A as its previous
    // while A names C as its next.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (attachable[i] && entries_[i].good == NONE) {
            CatalogueError(entries_[i].item, "previousUpgradeId",
                           Quoted(entries_[i].item.previousUpgradeId) +
                               " does not link it into its good's chain; it is never reached");
            sound = false;
        }
    }
}

// A good belongs to at most one category, the first that lists it. Refused ids are removed from
// goodIds, but the category stays even when none are left, because goods refer to it by its index
// in categories_.
void Inventory::RegisterCategories(std::vector<StoreCategory> categories, bool& sound) {
    for (StoreCategory& category : categories) {
        const int categoryIndex = static_cast<int>(categories_.size());
        std::vector<std::string> members;
        for (std::string& goodId : category.goodIds) {
            const auto good = index_.find(goodId);
            std::string problem;
            if (good == index_.end()) {
                problem = "is not in the catalogue";
            } else if (entries_[good->second].item.kind != StoreItem::Kind::Equippable) {
                problem = "is not an equippable good";
            } else if (entries_[good->second].category != NONE) {
                problem = "already belongs to another category";
            }
            if (!problem.empty()) {
                engine::Log::Error("store catalogue: category " + Quoted(category.id) +
                                   ", field goodIds: " + Quoted(goodId) + " " + problem +
                                   "; it is left out of the category");
                sound = false;
                continue;
            }
            entries_[good->second].category = categoryIndex;
            members.push_back(std::move(goodId));
        }
        category.goodIds = std::move(members);
        categories_.push_back(std::move(category));
    }
}

bool Inventory::PrepareTables() {
    return session_.database()->PrepareSchema(SCHEMA);
}

// Expects entries fresh from registration. Without a database or usable tables it returns early
// and leaves them as they are, so the game still runs.
void Inventory::Load() {
    if (session_.database() == nullptr) {
        engine::Log::Warning(
            "inventory: there is no usable save database, so balances and goods are lost when "
            "the game quits");
        return;
    }
    if (!PrepareTables()) {
        engine::Log::Warning(
            "inventory: the saved inventory cannot be used; this run starts "
            "from empty balances");
        return;
    }
    LoadBalances();
    LoadEquipped();
    LoadUpgrades();
}

// A row of an item the catalogue does not know is passed over but not deleted, so the balance is
// there again if the item returns.
void Inventory::LoadBalances() {
    engine::Statement rows =
        session_.database()->Prepare("SELECT item_id, balance FROM inventory_balances");
    while (rows.Step() == engine::Statement::StepResult::Row) {
        const auto found = index_.find(rows.ColumnText(0));
        if (found == index_.end()) {
            continue;
        }
        Entry& entry = entries_[found->second];
        const std::int64_t stored = rows.ColumnInt64(1);
        // Clamped in 64 bits before narrowing: a stored 3000000000 reads as 2147483647, and a
        // stored 2 of an item owned once reads as 1. Only memory is corrected; the row keeps its
        // number until that balance next changes.
        const std::int64_t limit = entry.item.IsOwnedOnce() ? 1 : std::numeric_limits<int>::max();
        const std::int64_t balance = std::clamp<std::int64_t>(stored, 0, limit);
        if (balance != stored) {
            engine::Log::Warning("inventory: saved balance " + std::to_string(stored) + " of " +
                                 Quoted(entry.item.id) + " is out of range; read as " +
                                 std::to_string(balance));
        }
        // Upgrades and packs keep no balance of their own: GetBalance derives an upgrade's from
        // the chain, and buying a pack credits its currency.
        if (entry.item.kind != StoreItem::Kind::Upgrade &&
            entry.item.kind != StoreItem::Kind::CurrencyPack) {
            entry.balance = static_cast<int>(balance);
        }
    }
}

void Inventory::LoadEquipped() {
    // Sorting by id makes the outcome repeatable when the save equips two goods of one category:
    // of 'a' and 'b', 'a' stays equipped.
    engine::Statement rows =
        session_.database()->Prepare("SELECT good_id FROM inventory_equipped ORDER BY good_id");
    while (rows.Step() == engine::Statement::StepResult::Row) {
        const auto found = index_.find(rows.ColumnText(0));
        if (found == index_.end() ||
            entries_[found->second].item.kind != StoreItem::Kind::Equippable) {
            continue;
        }
        Entry& entry = entries_[found->second];
        const bool taken = entry.category != NONE &&
                           std::any_of(entries_.begin(), entries_.end(), [&](const Entry& other) {
                               return other.equipped && other.category == entry.category;
                           });
        if (taken) {
            engine::Log::Warning("inventory: the save equips more than one good of category " +
                                 Quoted(categories_[entry.category].id) + "; " +
                                 Quoted(entry.item.id) + " is read as not equipped");
            continue;
        }
        entry.equipped = true;
    }
}

// The save names the upgrade and not its level, so the level follows the chain as it is now. When
// a new first level is put before a saved upgrade that was at position 0, the good reads as being
// at position 1.
void Inventory::LoadUpgrades() {
    engine::Statement rows =
        session_.database()->Prepare("SELECT good_id, upgrade_id FROM inventory_upgrades");
    while (rows.Step() == engine::Statement::StepResult::Row) {
        const auto good = index_.find(rows.ColumnText(0));
        const auto upgrade = index_.find(rows.ColumnText(1));
        if (good == index_.end()) {
            continue;
        }
        if (upgrade == index_.end() || entries_[upgrade->second].good != good->second) {
            engine::Log::Warning("inventory: saved upgrade " + Quoted(rows.ColumnText(1)) + " of " +
                                 Quoted(rows.ColumnText(0)) +
                                 " is not in its chain; the good reads as not upgraded");
            continue;
        }
        entries_[good->second].currentUpgrade = entries_[upgrade->second].position;
    }
}

// Turns an id into an index, or into NONE with an error in the log. Public methods that take an id
// start here, which keeps them off the entries before Initialize. The operation only words the
// message.
int Inventory::Find(std::string_view id, std::string_view operation) const {
    if (!initialized_) {
        engine::Log::ErrorOnce("inventory: " + std::string(operation) +
                               " before the inventory was initialised");
        return NONE;
    }
    const auto found = index_.find(id);
    if (found == index_.end()) {
        engine::Log::ErrorOnce("inventory: " + std::string(operation) + " of " + Quoted(id) +
                               ", which is not in the catalogue");
        return NONE;
    }
    return found->second;
}

// Guards Give and Take, which change a balance directly. NONE returns without a message because
// Find has already logged the reason.
bool Inventory::IsChangeable(int index, std::string_view operation) const {
    if (index == NONE) {
        return false;
    }
    if (entries_[index].item.kind == StoreItem::Kind::Upgrade) {
        engine::Log::Error("inventory: cannot " + std::string(operation) + " the upgrade " +
                           Quoted(entries_[index].item.id) + "; upgrades are bought in order");
        return false;
    }
    if (entries_[index].item.kind == StoreItem::Kind::CurrencyPack) {
        engine::Log::Error("inventory: cannot " + std::string(operation) + " the pack " +
                           Quoted(entries_[index].item.id) +
                           "; a pack is bought, and what it holds is given");
        return false;
    }
    return true;
}

// An upgrade counts as owned, with a balance of 1, once its good has reached its position. With
// the good at position 1, the upgrades at 0 and 1 answer 1 and the one at 2 answers 0. An unknown
// id also answers 0.
int Inventory::GetBalance(std::string_view itemId) const {
    const int index = Find(itemId, "balance");
    if (index == NONE) {
        return 0;
    }
    const Entry& entry = entries_[index];
    if (entry.item.kind == StoreItem::Kind::Upgrade) {
        return entry.good != NONE && entries_[entry.good].currentUpgrade >= entry.position ? 1 : 0;
    }
    return entry.balance;
}

// Succeeds without a write or an event when nothing changes, as with an amount of 0 or a second
// copy of an item owned once.
bool Inventory::Give(std::string_view itemId, int amount) {
    const int index = Find(itemId, "give");
    if (!IsChangeable(index, "give")) {
        return false;
    }
    if (amount < 0) {
        engine::Log::Error("inventory: cannot give " + std::to_string(amount) + " of " +
                           Quoted(itemId) + "; take it instead");
        return false;
    }
    return session_.Run([&] { return ChangeBalance(index, amount); });
}

bool Inventory::Take(std::string_view itemId, int amount) {
    const int index = Find(itemId, "take");
    if (!IsChangeable(index, "take")) {
        return false;
    }
    // With negative amounts stopped here, the -amount below cannot overflow and taking cannot add.
    if (amount < 0) {
        engine::Log::Error("inventory: cannot take " + std::to_string(amount) + " of " +
                           Quoted(itemId) + "; give it instead");
        return false;
    }
    if (amount > entries_[index].balance) {
        engine::Log::Error("inventory: cannot take " + std::to_string(amount) + " of " +
                           Quoted(itemId) + ", the balance is " +
                           std::to_string(entries_[index].balance));
        return false;
    }
    return session_.Run([&] { return ChangeBalance(index, -amount); });
}

// Pays the price and hands the item over in one change, so a failure of either half returns false
// to Run with the undo steps so far registered. A pack costing 10 gems and holding 500 coins
// lowers the gems by 10 and raises the coins by 500; the pack itself gets no balance. Upgrades are
// passed on to Upgrade.
bool Inventory::Buy(std::string_view itemId, std::string_view payload) {
    const int index = Find(itemId, "buy");
    if (index == NONE) {
        return false;
    }
    const Entry& entry = entries_[index];
    if (entry.item.kind == StoreItem::Kind::Upgrade) {
        // With the good at position 0, only the upgrade at position 1 passes. For a good not yet
        // upgraded, NONE has to be one below 0 so that the first upgrade passes.
        const bool isNext =
            entry.good != NONE && entries_[entry.good].currentUpgrade + 1 == entry.position;
        if (!isNext) {
            engine::Log::Error("inventory: cannot buy " + Quoted(itemId) +
                               ", it is not the next upgrade of its good");
            return false;
        }
        return Upgrade(entries_[entry.good].item.id);
    }
    if (!entry.item.price) {
        engine::Log::Error("inventory: cannot buy " + Quoted(itemId) + ", it is not for sale");
        return false;
    }
    // Without this test the price would still be taken: ChangeBalance caps an item owned once at 1
    // and reports success for a second copy.
    if (entry.item.IsOwnedOnce() && entry.balance > 0) {
        engine::Log::Warning("inventory: cannot buy " + Quoted(itemId) + ", it is already owned");
        return false;
    }
    Notice([this, index] {
        engine::Events::Raise(InventoryEvents::PURCHASE_STARTED, entries_[index].item);
    });
    // The notice can run after the caller's text is gone, so it carries its own copy of the
    // payload.
    const std::string bought(payload);
    const bool pack = entry.item.kind == StoreItem::Kind::CurrencyPack;
    return session_.Run([&] {
        if (!PayPrice(index)) {
            return false;
        }
        const bool given = pack ? ChangeBalance(index_.find(entry.item.packCurrencyId)->second,
                                                entry.item.packAmount)
                                : ChangeBalance(index, 1);
        if (!given) {
            return false;
        }
        Notice([this, index, bought] {
            engine::Events::Raise(InventoryEvents::ITEM_BOUGHT, entries_[index].item, bought);
        });
        return true;
    });
}

// Takes the other equipped goods of the category off first, within the same change, so that a
// category has one equipped good at a time. A good without a category replaces nothing. A good
// already equipped answers true without a write or an event.
bool Inventory::Equip(std::string_view goodId) {
    const int index = Find(goodId, "equip");
    if (index == NONE) {
        return false;
    }
    const Entry& entry = entries_[index];
    if (entry.item.kind != StoreItem::Kind::Equippable) {
        engine::Log::Error("inventory: cannot equip " + Quoted(goodId) +
                           ", it is not an equippable good");
        return false;
    }
    if (entry.balance < 1) {
        engine::Log::Error("inventory: cannot equip " + Quoted(goodId) + ", it is not owned");
        return false;
    }
    if (entry.equipped) {
        return true;
    }
    return session_.Run([&] {
        for (int other = 0; other < static_cast<int>(entries_.size()); ++other) {
            if (other == index || !entries_[other].equipped || entries_[other].category == NONE ||
                entries_[other].category != entry.category) {
                continue;
            }
            if (!StoreEquipped(other, false)) {
                return false;
            }
            Notice([this, other] {
                engine::Events::Raise(InventoryEvents::GOOD_UNEQUIPPED, entries_[other].item);
            });
        }
        if (!StoreEquipped(index, true)) {
            return false;
        }
        Notice([this, index] {
            engine::Events::Raise(InventoryEvents::GOOD_EQUIPPED, entries_[index].item);
        });
        return true;
    });
}

bool Inventory::IsEquipped(std::string_view goodId) const {
    const int index = Find(goodId, "is-equipped");
    return index != NONE && entries_[index].equipped;
}

// Position 0 is level 1 and position 2 is level 3; an unknown id answers 0, the same as a good not
// yet upgraded.
int Inventory::GetUpgradeLevel(std::string_view goodId) const {
    const int index = Find(goodId, "upgrade level");
    return index == NONE ? 0 : entries_[index].currentUpgrade + 1;
}

std::string Inventory::GetCurrentUpgrade(std::string_view goodId) const {
    const int index = Find(goodId, "current upgrade");
    if (index == NONE || entries_[index].currentUpgrade == NONE) {
        return {};
    }
    const Entry& entry = entries_[index];
    return entries_[entry.chain[entry.currentUpgrade]].item.id;
}

// Moves a good one step up its chain for the price of that step. In a chain of 3, a good at
// position 0 gets position 1; at position 2, next is 3, the size of the chain, and the request is
// refused.
bool Inventory::Upgrade(std::string_view goodId) {
    const int index = Find(goodId, "upgrade");
    if (index == NONE) {
        return false;
    }
    const Entry& entry = entries_[index];
    if (entry.chain.empty()) {
        engine::Log::Error("inventory: cannot upgrade " + Quoted(goodId) + ", it has no upgrades");
        return false;
    }
    const int next = entry.currentUpgrade + 1;
    if (next >= static_cast<int>(entry.chain.size())) {
        engine::Log::Warning("inventory: cannot upgrade " + Quoted(goodId) +
                             ", it is at its last upgrade");
        return false;
    }
    const int upgrade = entry.chain[next];
    Notice([this, upgrade] {
        engine::Events::Raise(InventoryEvents::PURCHASE_STARTED, entries_[upgrade].item);
    });
    return session_.Run([&] {
        // Paying first means that a shortage stops the change before the level is touched. If
        // StoreUpgrade fails instead, the undo of the payment is already registered.
        if (!PayPrice(upgrade) || !StoreUpgrade(index, next)) {
            return false;
        }
        Notice([this, index, upgrade] {
            engine::Events::Raise(InventoryEvents::GOOD_UPGRADED, entries_[index].item,
                                  entries_[upgrade].item);
            engine::Events::Raise(InventoryEvents::ITEM_BOUGHT, entries_[upgrade].item,
                                  std::string());
        });
        return true;
    });
}

// The pointer leads into entries_, which Initialize empties, so it must not be kept across another
// Initialize. It is null for an unknown id.
const StoreItem* Inventory::GetItem(std::string_view itemId) const {
    const int index = Find(itemId, "item lookup");
    return index == NONE ? nullptr : &entries_[index].item;
}

const StoreItem* Inventory::GetFirstUpgrade(std::string_view goodId) const {
    const int index = Find(goodId, "first upgrade");
    if (index == NONE || entries_[index].chain.empty()) {
        return nullptr;
    }
    return &entries_[entries_[index].chain.front()].item;
}

const StoreItem* Inventory::GetLastUpgrade(std::string_view goodId) const {
    const int index = Find(goodId, "last upgrade");
    if (index == NONE || entries_[index].chain.empty()) {
        return nullptr;
    }
    return &entries_[entries_[index].chain.back()].item;
}

// Gifts, takings and payments all reach a balance through here, and the caller must already be
// inside session_.Run. A fall below 0 is refused, whereas a rise beyond the largest is cut off and
// still succeeds.
bool Inventory::ChangeBalance(int index, int added) {
    Entry& entry = entries_[index];
    // Summed in 64 bits because the result may not fit an int: 2147483600 + 100 gives 2147483700,
    // which is cut to 2147483647, so the event reports a change of 47 and the log says that 53 are
    // not kept.
    const std::int64_t wanted = static_cast<std::int64_t>(entry.balance) + added;
    if (wanted < 0) {
        engine::Log::Error("inventory: the balance of " + Quoted(entry.item.id) +
                           " cannot become " + std::to_string(wanted));
        return false;
    }
    // A balance at the largest an int holds stays there: refusing the gift would lose the
    // change it came with (a level's coins paid with its missions), wrapping would lose all.
    const std::int64_t largest = entry.item.IsOwnedOnce() ? 1 : std::numeric_limits<int>::max();
    if (wanted > largest && !entry.item.IsOwnedOnce()) {
        engine::Log::Warning("inventory: the balance of " + Quoted(entry.item.id) +
                             " stays at its largest, " + std::to_string(largest) + "; " +
                             std::to_string(wanted - largest) + " more are not kept");
    }
    const int balance = static_cast<int>(std::min(wanted, largest));
    const int change = balance - entry.balance;
    if (change == 0) {
        return true;
    }
    if (!StoreBalance(index, balance)) {
        return false;
    }
    const bool currency = entry.item.kind == StoreItem::Kind::Currency;
    // The numbers are captured by value, so a listener gets those of this change even if a later
    // one has moved the balance on.
    Notice([this, index, balance, change, currency] {
        engine::Events::Raise(currency ? InventoryEvents::CURRENCY_BALANCE_CHANGED
                                       : InventoryEvents::GOOD_BALANCE_CHANGED,
                              entries_[index].item, balance, change);
    });
    // A good that is no longer owned cannot stay equipped.
    if (balance == 0 && entry.equipped) {
        // The balance is already stored here, so a failure relies on the surrounding change to run
        // the undo registered for it.
        if (!StoreEquipped(index, false)) {
            return false;
        }
        Notice([this, index] {
            engine::Events::Raise(InventoryEvents::GOOD_UNEQUIPPED, entries_[index].item);
        });
    }
    return true;
}

// A balance equal to the price is enough: 50 against 50 pays and leaves 0, while 49 is refused
// with a warning and no write.
bool Inventory::PayPrice(int index) {
    const StoreItem& item = entries_[index].item;
    // A price of 0 ends here, so it writes no row and raises no balance event.
    if (!item.price || item.price->amount == 0) {
        return true;
    }
    const int currency = index_.find(item.price->currencyId)->second;
    if (entries_[currency].balance < item.price->amount) {
        engine::Log::Warning("inventory: cannot buy " + Quoted(item.id) + ": it costs " +
                             std::to_string(item.price->amount) + " " +
                             Quoted(item.price->currencyId) + " and the balance is " +
                             std::to_string(entries_[currency].balance));
        return false;
    }
    return ChangeBalance(currency, -item.price->amount);
}

// The row is written before memory, so a failed write leaves the entry as it was. Each undo keeps
// the balance it replaced: if one change moves 100 to 90 and then to 590, the undos hold 100 and
// 90 and must run newest first to end at 100.
bool Inventory::StoreBalance(int index, int balance) {
    const std::string& id = entries_[index].item.id;
    const bool written = session_.Write(
        "INSERT INTO inventory_balances (item_id, balance) VALUES (?1, ?2) "
        "ON CONFLICT (item_id) DO UPDATE SET balance = excluded.balance",
        [&](engine::Statement& s) { return s.BindText(1, id) && s.BindInt64(2, balance); });
    if (!written) {
        return false;
    }
    const int before = entries_[index].balance;
    entries_[index].balance = balance;
    session_.OnRollback([this, index, before] { entries_[index].balance = before; });
    return true;
}

// Call it only when the state really changes, because the undo restores the opposite of the new
// value and not a remembered one; Equip and ChangeBalance both test equipped beforehand. A good is
// equipped while its row exists, so taking it off deletes the row.
bool Inventory::StoreEquipped(int index, bool equipped) {
    const std::string& id = entries_[index].item.id;
    const bool written =
        session_.Write(equipped ? "INSERT OR IGNORE INTO inventory_equipped (good_id) VALUES (?1)"
                                : "DELETE FROM inventory_equipped WHERE good_id = ?1",
                       [&](engine::Statement& s) { return s.BindText(1, id); });
    if (!written) {
        return false;
    }
    entries_[index].equipped = equipped;
    session_.OnRollback([this, index, equipped] { entries_[index].equipped = !equipped; });
    return true;
}

// The position must lie inside the good's chain, which Upgrade checks. The row holds the upgrade's
// id, which LoadUpgrades turns back into a position, and the next level overwrites it.
bool Inventory::StoreUpgrade(int goodIndex, int position) {
    Entry& good = entries_[goodIndex];
    const std::string& upgradeId = entries_[good.chain[position]].item.id;
    const bool written = session_.Write(
        "INSERT INTO inventory_upgrades (good_id, upgrade_id) VALUES (?1, ?2) "
        "ON CONFLICT (good_id) DO UPDATE SET upgrade_id = excluded.upgrade_id",
        [&](engine::Statement& s) {
            return s.BindText(1, good.item.id) && s.BindText(2, upgradeId);
        });
    if (!written) {
        return false;
    }
    const int before = good.currentUpgrade;
    good.currentUpgrade = position;
    session_.OnRollback([this, goodIndex, before] { entries_[goodIndex].currentUpgrade = before; });
    return true;
}

// Listeners hear of a change through here, after the commit, and not from the middle of one that
// may still be undone. The closure can outlive the method that made it, so it must hold indices
// and values and no references to locals.
void Inventory::Notice(std::function<void()> raise) {
    session_.AfterCommit(std::move(raise));
}

}  // namespace platform
