/*
 * Starts the game on new and used saves and checks what the inventory, App and LevelUpStore hold
 * afterwards. Where a save must outlive its process, RunKilledChild runs a lambda that starts the
 * game and changes the save. The parent calls StartGame only after that, so what it finds comes
 * from the disk and not from the child's memory.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/App.h"
#include "core/GameFixture.h"
#include "core/ProgressManager.h"
#include "core/Startup.h"
#include "economy/Assets.h"
#include "economy/LevelUpAssets.h"
#include "economy/LevelUpStore.h"
#include "engine/storage/Statement.h"
#include "platform/Inventory.h"
#include "platform/Level.h"
#include "platform/Progression.h"

namespace gillwick {
namespace {

// This class adds no SetUp that starts the game, because some tests need a child process to use
// the save first.
class StartupTest : public test::GameFixture {
  protected:
    platform::Inventory& inventory = platform::Inventory::Current();
};

TEST_F(StartupTest, AFreshInstallStartsWithTheStartingGoods) {
    StartGame();

    struct Held {
        std::string_view item;
        int balance;
    };
    // The rows with 0 guard against giving too much: fish 1 comes with its three stats and first
    // skin, but fish 2 and the second skin must still be earned.
    const Held expected[] = {
        {Assets::GOLD_CURRENCY_ITEM_ID, 400},
        {Assets::DIAMOND_CURRENCY_ITEM_ID, 3},
        {Assets::BIG_ITEM_ID, 1},
        {Assets::GHOST_FISH_ITEM_ID, 1},
        {Assets::TIME_ITEM_ID, 1},
        {Assets::BUFF_ITEM_ID, 0},
        {Assets::FISH1_ITEM_ID, 1},
        {Assets::SPEED_FISH1_ITEM_ID, 1},
        {Assets::COMBO_FISH1_ITEM_ID, 1},
        {Assets::ABILITY_FISH1_ITEM_ID, 1},
        {Assets::SKIN_FISH1_1_ITEM_ID, 1},
        {Assets::SKIN_FISH1_2_ITEM_ID, 0},
        {Assets::FISH2_ITEM_ID, 0},
        {Assets::FIRST_START_ITEM_ID, 1},
        {Assets::STAR_ITEM_ID, 0},
    };
    for (const Held& held : expected) {
        EXPECT_EQ(inventory.GetBalance(held.item), held.balance) << held.item;
    }
    EXPECT_FALSE(inventory.IsEquipped(Assets::FISH1_ITEM_ID)) << "equipped by the first level";
    EXPECT_FALSE(inventory.IsEquipped(Assets::SKIN_FISH1_1_ITEM_ID));
    EXPECT_EQ(App::goldBalance, 400);
    EXPECT_EQ(App::diamondBalance, 3);
    EXPECT_EQ(App::quests.size(), 30u);
    // The streamed text is evaluated only when the expectation fails, which means the list has a
    // front element.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(StartupTest, ASecondStartGivesNothingEvenToAPlayerWhoSpentEverything) {
    RunKilledChild([this] {
        StartGame();
        return inventory.Take(Assets::GOLD_CURRENCY_ITEM_ID, 400) &&
               inventory.Take(Assets::DIAMOND_CURRENCY_ITEM_ID, 3) &&
               inventory.Give(Assets::BUFF_ITEM_ID, 1);
    });

    StartGame();

    // A start that judged by balances would take 0 for a new player and hand out the 400 gold
    // again.
    EXPECT_EQ(inventory.GetBalance(Assets::GOLD_CURRENCY_ITEM_ID), 0);
    EXPECT_EQ(inventory.GetBalance(Assets::DIAMOND_CURRENCY_ITEM_ID), 0);
    EXPECT_EQ(inventory.GetBalance(Assets::FISH1_ITEM_ID), 1);
    EXPECT_EQ(inventory.GetBalance(Assets::BUFF_ITEM_ID), 0) << "a buff left by a killed run";
    EXPECT_FALSE(ProgressManager::IsFirstStart());
}

// Everything the child committed is there after kill -9; what it only had in memory is not.
TEST_F(StartupTest, CommittedProgressSurvivesAKilledProcess) {
    RunKilledChild([this] {
        StartGame();
        platform::Level* first = LevelUpStore::GetLevelByIndex(0, 0);
        first->StartNewPlay();
        // Two quests get a score while the level is being played, before End(true) settles it.
        // They come back below as two stars and a record of 10.
        const auto& quests = App::quests.at(first);
        quests[0]->score->SetTempScore(10);
        quests[1]->score->SetTempScore(5);
        const bool won = first->End(true);
        // The && chain runs in order and stops at the first failure, so the goods are paid for
        // with money given just before.
        return won && inventory.Give(Assets::GOLD_CURRENCY_ITEM_ID, 15000 + 625) &&
               inventory.Buy(Assets::FISH2_ITEM_ID) && inventory.Equip(Assets::FISH2_ITEM_ID) &&
               inventory.Give(Assets::DIAMOND_CURRENCY_ITEM_ID, 50) &&
               platform::Progression::Current()
                   .FindGate(LevelUpAssets::PURSCHABLE_GATE_WORLD2)
                   ->Open() &&
               inventory.Upgrade(Assets::SPEED_FISH1_ITEM_ID);
    });

    // SQLite keeps this setting per connection, so it is asked of the parent's own. The kill alone
    // could not show it: data already handed to the system outlives a killed process, but not a
    // power cut.
    engine::Statement synchronous = database.Prepare("PRAGMA synchronous");
    ASSERT_EQ(synchronous.Step(), engine::Statement::StepResult::Row);
    EXPECT_EQ(synchronous.ColumnInt64(0), 2) << "FULL: a commit waits for the disk";

    StartGame();

    EXPECT_EQ(inventory.GetBalance(Assets::FISH2_ITEM_ID), 1);
    EXPECT_TRUE(inventory.IsEquipped(Assets::FISH2_ITEM_ID));
    // Gold: 400 + 15625 given - 15000 for the fish - 625 for the upgrade = 400. Gems: 3 + 50 - 50
    // for the gate = 3.
    EXPECT_EQ(inventory.GetBalance(Assets::GOLD_CURRENCY_ITEM_ID), 400);
    EXPECT_EQ(inventory.GetBalance(Assets::DIAMOND_CURRENCY_ITEM_ID), 3);
    EXPECT_EQ(inventory.GetUpgradeLevel(Assets::SPEED_FISH1_ITEM_ID), 1);
    EXPECT_EQ(inventory.GetBalance(Assets::STAR_ITEM_ID), 2);
    EXPECT_EQ(LevelUpStore::GetLevelState(0, 0), LevelUpStore::State::STAR2);
    EXPECT_EQ(LevelUpStore::GetLevelState(0, 1), LevelUpStore::State::STAR0);
    EXPECT_TRUE(LevelUpStore::CanWorldBeOpened(1));
    EXPECT_EQ(platform::Progression::Current().FindScore(LevelUpAssets::SCORE_ID)->GetRecord(), 10);
}

TEST_F(StartupTest, StartingTheStoresTwiceIsRefused) {
    StartGame();
    const platform::Level* first = LevelUpStore::GetLevelByIndex(0, 0);
    // Clears messages from the first start, so the single error counted below belongs to the
    // second.
    errors.clear();

    StartGame();

    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(App::quests.size(), 30u);
    // The same address shows that the levels were not rebuilt. App::quests is keyed by level
    // pointers, so new levels would no longer match its keys.
    EXPECT_EQ(LevelUpStore::GetLevelByIndex(0, 0), first);
}

}  // namespace
}  // namespace gillwick
