/*
 * Checks how changes in the inventory, the gates and the levels reach the game's balances, its
 * screen events and its analytics. Each test changes a store and then reads the App balances, the
 * names in `heard` or the list from Reported(). Both lists are emptied after the game has started,
 * so they hold only what the test itself caused.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/App.h"
#include "core/GameEvents.h"
#include "core/GameFixture.h"
#include "economy/Assets.h"
#include "economy/EconomyEventHandler.h"
#include "economy/LevelUpAssets.h"
#include "economy/LevelUpStore.h"
#include "platform/Inventory.h"
#include "platform/Level.h"
#include "platform/Progression.h"
#include "platform/Score.h"

namespace gillwick {
namespace {

using ::testing::ElementsAre;
using Event = platform::MemoryAnalyticsSink::Event;

class EconomyEventHandlerTest : public test::GameFixture {
  protected:
    // The game must start first, because the cached balances are filled from its stores. Clearing
    // comes next, so that nothing from the start is counted.
    void SetUp() override {
        StartGame();
        App::InitCachedBalancesFromDB();
        analytics->Clear();
        heard.clear();
        for (const auto* event :
             {&GameEvents::ON_CURRENCY_CHANGE, &GameEvents::ON_CACHED_CURRENCY_CHANGE,
              &GameEvents::ON_GOODS_CHANGE, &GameEvents::ON_UPGRADES_CHANGE,
              &GameEvents::UPDATE_WORLD_SCREEN}) {
            Listen(*event);
        }
    }

    platform::Inventory& inventory = platform::Inventory::Current();
};

// The 400 starting coins and the 150 given make 550. The real balance is announced before the
// cached one, and ElementsAre checks that order.
TEST_F(EconomyEventHandlerTest, ACoinChangeInTheInventoryReachesTheBalanceAndTheCacheAtOnce) {
    ASSERT_TRUE(inventory.Give(Assets::GOLD_CURRENCY_ITEM_ID, 150));

    EXPECT_EQ(App::goldBalance, 550);
    EXPECT_EQ(App::goldCachedBalance.value, 550);
    EXPECT_THAT(heard, ElementsAre("OnCurrencyChange", "OnCachedCurrencyChange"));
}

TEST_F(EconomyEventHandlerTest, GoodsAndUpgradesRefreshTheirScreens) {
    ASSERT_TRUE(inventory.Give(Assets::STAR_ITEM_ID, 1));
    EXPECT_THAT(heard, ElementsAre("OnGoodsChange"));

    ASSERT_TRUE(inventory.Give(Assets::GOLD_CURRENCY_ITEM_ID, 625));
    // Giving the coins raised two events of its own, which would otherwise stand in front of those
    // of the upgrade.
    heard.clear();
    ASSERT_TRUE(inventory.Upgrade(Assets::COMBO_FISH1_ITEM_ID));
    EXPECT_THAT(heard,
                ElementsAre("OnCurrencyChange", "OnCachedCurrencyChange", "OnUpgradesChange"));
    // 400 and 625 make 1025, so a balance of 400 shows that the upgrade cost 625.
    EXPECT_EQ(App::goldBalance, 400);
}

TEST_F(EconomyEventHandlerTest, TheSecondWorldOpenedByStarsIsReportedAndRefreshesTheWorlds) {
    ASSERT_TRUE(inventory.Give(Assets::STAR_ITEM_ID, 30));

    EXPECT_EQ(Heard("UpdateWorldScreen"), 1);
    // The report names the list that holds the gates, not the star gate inside it, and is sent
    // once.
    EXPECT_THAT(Reported(), ElementsAre(Event{"gates", {{"opened", "gates_list_or_world2"}}}));
}

TEST_F(EconomyEventHandlerTest, TheSecondWorldOpenedWithGemsOnlyRefreshesTheWorlds) {
    ASSERT_TRUE(inventory.Give(Assets::DIAMOND_CURRENCY_ITEM_ID, 47));
    ASSERT_TRUE(inventory.Give(Assets::OPENW2_BYGEM_ITEM_ID, 1));

    ASSERT_TRUE(
        platform::Progression::Current().FindGate(LevelUpAssets::PURSCHABLE_GATE_WORLD2)->Open());

    EXPECT_EQ(Heard("UpdateWorldScreen"), 1);
    // Unlike the opening by stars, this one leaves no analytics event; only the screen is
    // refreshed.
    EXPECT_TRUE(Reported().empty());
    EXPECT_EQ(App::diamondBalance, 0);
}

TEST_F(EconomyEventHandlerTest, CompletedWorldsAreReported) {
    for (int level = 0; level < 15; ++level) {
        platform::Level* played = LevelUpStore::GetLevelByIndex(0, level);
        played->StartNewPlay();
        ASSERT_TRUE(played->End(true));
    }

    // Fifteen levels and then the world they complete make 16 events. The size is asserted first
    // because front() and back() need a list that is not empty.
    ASSERT_EQ(Reported().size(), 16u);
    EXPECT_EQ(Reported().front(), (Event{"gates", {{"world_completed", "w1_level1"}}}));
    EXPECT_EQ(Reported().back(), (Event{"gates", {{"world_completed", "world1"}}}));
}

TEST_F(EconomyEventHandlerTest, AMissionIsFoundInTheLevelThatHoldsIt) {
    const EconomyEventHandler& handler = EconomyEventHandler::Create();
    // Indexes count from 0, so the third level of the second world is (1, 2). An identifier that
    // no level holds gives a null pointer.
    EXPECT_EQ(handler.GetWorldContainingMission(LevelUpAssets::W2_L3_M1),
              LevelUpStore::GetLevelByIndex(1, 2));
    EXPECT_EQ(handler.GetWorldContainingMission(LevelUpAssets::W1_L15_M3),
              LevelUpStore::GetLevelByIndex(0, 14));
    EXPECT_EQ(handler.GetWorldContainingMission("w3_l1_m1"), nullptr);
}

}  // namespace
}  // namespace gillwick
