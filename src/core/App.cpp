/*
 * Defines the game-wide state and moves balances between the inventory and memory. Gold and
 * diamonds have plain mirrors that UpdateBalances refreshes, and apart from these there are five
 * cached entries. The entries are loaded from the inventory first, then changed in memory by the
 * take and give functions, and SyncCachedWithDB finally writes them back as differences. The
 * events raised here carry no data, so state has to be changed before the raise and listeners read
 * it from App.
 */
#include "core/App.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/GameEvents.h"
#include "economy/Assets.h"
#include "engine/events/Events.h"
#include "level/Quest.h"
#include "platform/Inventory.h"

namespace gillwick {
namespace {

// Cached balances stop at the ends of an int instead of wrapping: a save already at the
// largest balance must not turn a level's coins into a huge debt.
int Saturated(std::int64_t value) {
    // The sum arrives in 64 bits, so it is still exact here: 2147483647 + 10 comes in as
    // 2147483657 and leaves as 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

App::MenuState App::menuState = App::MenuState::MENU;
float App::musicVolume = 0.0f;
float App::soundVolume = 0.0f;
bool App::isTilt = false;
std::map<std::string, const engine::Template*, std::less<>> App::cachedRescources;
// The map owns the trackers, so erasing an entry destroys them. That needs the complete Quest
// type, hence the include of level/Quest.h. The key is the level's address and does not keep the
// level alive.
std::map<const platform::Level*, std::vector<std::unique_ptr<Quest>>> App::quests;
// The settings file may point elsewhere; these are the documents shipped with the game.
std::string App::androidPolicy = "https://gillwick.example/privacy/android";
std::string App::iosPolicy = "https://gillwick.example/privacy/ios";
std::string App::desktopPolicy;
// With the formula in the header, a base speed of 10 at upgrade level 2 gives 10 + 10 * 0.05 * 2 *
// 1.5 = 11.5.
float App::speedBonus = 0.05f;
float App::comboBonus = 0.2f;
float App::abilityBonus = 0.1f;
// Both mirrors read 0 until UpdateBalances has run; unlike the cached entries they have no mark
// for "not loaded".
int App::goldBalance = 0;
int App::diamondBalance = 0;
CachedCurrency App::goldCachedBalance{std::string(Assets::GOLD_CURRENCY_ITEM_ID),
                                      CachedCurrency::NOT_LOADED};
CachedCurrency App::diamondCachedBalance{std::string(Assets::DIAMOND_CURRENCY_ITEM_ID),
                                         CachedCurrency::NOT_LOADED};
CachedCurrency App::ghostCachedBalance{std::string(Assets::GHOST_FISH_ITEM_ID),
                                       CachedCurrency::NOT_LOADED};
CachedCurrency App::grouthCachedBalance{std::string(Assets::BIG_ITEM_ID),
                                        CachedCurrency::NOT_LOADED};
CachedCurrency App::slowdownCachedBalance{std::string(Assets::TIME_ITEM_ID),
                                          CachedCurrency::NOT_LOADED};
// Holds addresses of the static entries above, so a change made through this array is a change to
// the named entry. A new cached item has to be added here too, or lookups, loading and syncing
// pass it by.
const std::array<CachedCurrency*, 5> App::cachedCurrencies = {
    &goldCachedBalance, &diamondCachedBalance, &ghostCachedBalance, &grouthCachedBalance,
    &slowdownCachedBalance};
int App::currentWorld = 0;
int App::currentLevelIndex = 0;
platform::Level* App::currentLevel = nullptr;
float App::lastSpeed = 1.0f;
engine::Vec3 App::stageDimensions{};
std::vector<engine::Weak<CharacterItem>> App::allCharacters;
engine::Weak<CharacterItem> App::currentCharacter;
std::optional<engine::Material> App::CurrentCustomSkin;
bool App::onTutor = false;
std::map<std::string, double, std::less<>> App::currentScore;

// The pointer refers to a static entry and stays valid for the whole run.
CachedCurrency* App::GetCachedCurrencyById(std::string_view id) {
    for (CachedCurrency* cached : cachedCurrencies) {
        if (cached->id == id) {
            return cached;
        }
    }
    return nullptr;
}

// Subtracts in 64 bits and then limits the result to an int. The new value is stored before the
// events go out, so listeners already see it.
void App::TakeByCachedCurrency(std::string_view id, int value) {
    CachedCurrency* cached = GetCachedCurrencyById(id);
    if (cached == nullptr) {
        return;
    }
    cached->value = Saturated(static_cast<std::int64_t>(cached->value) - value);
    engine::Events::Raise(GameEvents::ON_CACHED_CURRENCY_CHANGE);
    engine::Events::Raise(GameEvents::ON_GOODS_CHANGE);
}

// Load the entry before using this: the sum starts from whatever the entry holds, and NOT_LOADED
// is -1, not an empty balance.
void App::GiveToCachedCurrency(std::string_view id, int value) {
    CachedCurrency* cached = GetCachedCurrencyById(id);
    if (cached == nullptr) {
        return;
    }
    cached->value = Saturated(static_cast<std::int64_t>(cached->value) + value);
    engine::Events::Raise(GameEvents::ON_CACHED_CURRENCY_CHANGE);
    engine::Events::Raise(GameEvents::ON_GOODS_CHANGE);
}

// Works on the inventory directly, past the cache. The whole balance is taken in one call, and a
// balance of zero makes no call at all.
void App::ClearBuff() {
    platform::Inventory& inventory = platform::Inventory::Current();
    const int buff = inventory.GetBalance(Assets::BUFF_ITEM_ID);
    if (buff > 0) {
        inventory.Take(Assets::BUFF_ITEM_ID, buff);
    }
}

void App::UpdateBalances() {
    platform::Inventory& inventory = platform::Inventory::Current();
    goldBalance = inventory.GetBalance(Assets::GOLD_CURRENCY_ITEM_ID);
    diamondBalance = inventory.GetBalance(Assets::DIAMOND_CURRENCY_ITEM_ID);
    engine::Events::Raise(GameEvents::ON_CURRENCY_CHANGE);
}

// Overwrites the cached value, so changes not yet written by SyncCachedWithDB are lost for this
// item.
void App::UpdateCachedBalancesFromDB(std::string_view id) {
    for (CachedCurrency* cached : cachedCurrencies) {
        if (cached->id == id) {
            cached->value = platform::Inventory::Current().GetBalance(id);
        }
    }
    engine::Events::Raise(GameEvents::ON_CACHED_CURRENCY_CHANGE);
}

void App::InitCachedBalancesFromDB() {
    for (CachedCurrency* cached : cachedCurrencies) {
        cached->value = platform::Inventory::Current().GetBalance(cached->id);
    }
    // Raised once after the loop, so a listener finds all the entries loaded and not a mix of old
    // and new.
    engine::Events::Raise(GameEvents::ON_CACHED_CURRENCY_CHANGE);
}

void App::SyncCachedWithDB() {
    platform::Inventory& inventory = platform::Inventory::Current();
    for (CachedCurrency* cached : cachedCurrencies) {
        // An entry never loaded holds no balance of its own; writing its -1 back would wipe
        // the player's real balance.
        if (cached->value == CachedCurrency::NOT_LOADED) {
            continue;
        }
        const int stored = inventory.GetBalance(cached->id);
        // Equal balances are skipped, so a sync without changes writes nothing to the inventory.
        if (stored != cached->value) {
            UpdateDBValue(cached->id, cached->value, stored);
        }
    }
}

// The inventory is changed by amounts, so the new balance is turned into a difference: 70 against
// a stored 100 gives -30 and takes 30, while 130 gives 30. The 64-bit subtraction keeps balances
// of opposite sign from overflowing.
void App::UpdateDBValue(std::string_view itemId, int newValue, int valueInDB) {
    platform::Inventory& inventory = platform::Inventory::Current();
    const std::int64_t change = static_cast<std::int64_t>(newValue) - valueInDB;
    if (change < 0) {
        inventory.Take(itemId, Saturated(-change));
    } else if (change > 0) {
        inventory.Give(itemId, Saturated(change));
    }
}

void App::UpdateCurrentScore(std::string_view level, double score) {
    // A later run replaces the earlier time even when it was slower.
    currentScore.insert_or_assign(std::string(level), score);
}

double App::GetCurrentScore(std::string_view level) {
    // Uses find because operator[] would add an entry for every level merely asked about.
    const auto found = currentScore.find(level);
    return found != currentScore.end() ? found->second : 0.0;
}

void App::UpdateGoods() {
    engine::Events::Raise(GameEvents::ON_GOODS_CHANGE);
}

void App::UpdateUpgrades() {
    engine::Events::Raise(GameEvents::ON_UPGRADES_CHANGE);
}

}  // namespace gillwick
