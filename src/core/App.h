#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CachedCurrency.h"
#include "engine/core/Weak.h"
#include "engine/math/Vec3.h"
#include "engine/render/Material.h"

namespace engine {
class Template;
}

namespace platform {
class Level;
}

namespace gillwick {

class CharacterItem;
class Quest;

// The game-wide state of one run: settings as loaded at start, the chosen world, level and
// character, upgrade bonus factors, the mission trackers of every level, the mirrored balances
// and the balance cache that level play changes and writes back at fixed points. Nothing here
// is saved by itself: settings go through ProgressManager, balances live in the inventory.
// Touched from the main thread only.
class App {
  public:
    enum class MenuState : std::int32_t {
        // Open the main screen.
        MENU = 0,
        // Return to the level selection of the current world.
        LEVEL = 1,
        // Open the character screen for the current level (after the next-level button).
        CHAR = 2,
    };

    static MenuState menuState;
    // 0..1, loaded by the menu controller when it is created.
    static float musicVolume;
    static float soundVolume;
    static bool isTilt;
    // Window templates preloaded by resource path.
    static std::map<std::string, const engine::Template*, std::less<>> cachedRescources;
    // Every level's three mission trackers, in mission order; keyed by the level object.
    static std::map<const platform::Level*, std::vector<std::unique_ptr<Quest>>> quests;
    static std::string androidPolicy;
    static std::string iosPolicy;
    // The desktop's own; empty for the page that comes with the game.
    static std::string desktopPolicy;
    // Speed per speed-upgrade level: speed = base + base * speedBonus * level * 1.5.
    static float speedBonus;
    // Combo window per combo-upgrade level: window + window * comboBonus * level.
    static float comboBonus;
    // Ability recharge per ability-upgrade level: recharge - recharge * abilityBonus * level.
    static float abilityBonus;
    // Mirrors of the inventory's coins and gems.
    static int goldBalance;
    static int diamondBalance;
    static CachedCurrency goldCachedBalance;
    static CachedCurrency diamondCachedBalance;
    static CachedCurrency ghostCachedBalance;
    static CachedCurrency grouthCachedBalance;
    static CachedCurrency slowdownCachedBalance;
    // The five entries above, in that order; every cache operation walks them first to last.
    static const std::array<CachedCurrency*, 5> cachedCurrencies;
    static int currentWorld;
    static int currentLevelIndex;
    // The progression store's level for (currentWorld, currentLevelIndex); null until chosen.
    static platform::Level* currentLevel;
    // The time scale saved while play is frozen.
    static float lastSpeed;
    // World position of the screen's top-right corner.
    static engine::Vec3 stageDimensions;
    static std::vector<engine::Weak<CharacterItem>> allCharacters;
    static engine::Weak<CharacterItem> currentCharacter;
    // None: the character's own look.
    static std::optional<engine::Material> CurrentCustomSkin;
    static bool onTutor;
    // Completion time in seconds of the last won run of each level since the game started,
    // keyed by world index and level index written one after the other ("03", "112").
    static std::map<std::string, double, std::less<>> currentScore;

    App() = delete;

    // The first cached entry for the item, or null.
    static CachedCurrency* GetCachedCurrencyById(std::string_view id);
    // Change the cached entry only (the inventory waits for SyncCachedWithDB), then raise
    // "OnCachedCurrencyChange" and "OnGoodsChange". An item that is not cached changes nothing
    // and raises nothing.
    static void TakeByCachedCurrency(std::string_view id, int value);
    static void GiveToCachedCurrency(std::string_view id, int value);
    // Removes the whole buff balance, so a buff lasts at most one level run.
    static void ClearBuff();
    static void UpdateBalances();
    // Cached entries of the item take its inventory balance; raises "OnCachedCurrencyChange"
    // also when no entry matched.
    static void UpdateCachedBalancesFromDB(std::string_view id);
    static void InitCachedBalancesFromDB();
    // Writes every loaded cached entry back to the inventory.
    static void SyncCachedWithDB();
    static void UpdateCurrentScore(std::string_view level, double score);
    // 0 for a level never set.
    static double GetCurrentScore(std::string_view level);
    static void UpdateGoods();
    static void UpdateUpgrades();

  private:
    static void UpdateDBValue(std::string_view itemId, int newValue, int valueInDB);
};

}  // namespace gillwick
