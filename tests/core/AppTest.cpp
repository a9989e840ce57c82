/*
 * Exercises the in-memory balances that App keeps beside the stored inventory. Gifts and spending
 * change the cached value at once, and SyncCachedWithDB later moves the inventory by the
 * difference. The fixture starts the stores, fills the cache and then records events, so tests can
 * check the balances, the events raised and the absence of logged errors. The last tests cover
 * clearing the buff and the keys under which level scores are held.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "core/App.h"
#include "core/GameEvents.h"
#include "core/GameFixture.h"
#include "economy/Assets.h"
#include "platform/Inventory.h"

namespace gillwick {
namespace {

using ::testing::ElementsAre;

class AppTest : public test::GameFixture {
  protected:
    // The order matters: the cache is read from the started stores, and listening begins last so
    // that events raised during start-up do not end up in heard.
    void SetUp() override {
        StartGame();
        App::InitCachedBalancesFromDB();
        Listen(GameEvents::ON_CACHED_CURRENCY_CHANGE);
        Listen(GameEvents::ON_GOODS_CHANGE);
        Listen(GameEvents::ON_CURRENCY_CHANGE);
    }

    platform::Inventory& inventory = platform::Inventory::Current();
};

TEST_F(AppTest, CachedGiftsWaitInMemoryUntilTheWriteBack) {
    App::GiveToCachedCurrency(Assets::GOLD_CURRENCY_ITEM_ID, 30);

    // The stores start with 400 gold, so the gift of 30 shows as 430 here while the inventory
    // still says 400.
    EXPECT_EQ(App::goldCachedBalance.value, 430);
    EXPECT_EQ(inventory.GetBalance(Assets::GOLD_CURRENCY_ITEM_ID), 400);
    // ElementsAre demands exactly these events in this order, so a currency change raised before
    // the write-back would fail the test.
    EXPECT_THAT(heard, ElementsAre("OnCachedCurrencyChange", "OnGoodsChange"));

    App::SyncCachedWithDB();
    EXPECT_EQ(inventory.GetBalance(Assets::GOLD_CURRENCY_ITEM_ID), 430);
    EXPECT_EQ(App::goldBalance, 430);
    EXPECT_EQ(App::goldCachedBalance.value, 430);
}

// The write-back moves the inventory to the cached value, whichever side is ahead.
TEST_F(AppTest, TheWriteBackTakesOrGivesTheDifference) {
    struct Case {
        int cached;
        int stored;
        long currencyEvents;
    };
    // 5 cached against 8 stored takes 3, 8 against 5 gives 3, and 6 against 6 moves nothing and so
    // raises no event.
    for (const Case c : {Case{5, 8, 1}, Case{8, 5, 1}, Case{6, 6, 0}}) {
        SCOPED_TRACE(std::to_string(c.cached) + " cached, " + std::to_string(c.stored) + " stored");
        const int held = inventory.GetBalance(Assets::DIAMOND_CURRENCY_ITEM_ID);
        // Emptying the balance first makes the stored amount exact whatever the previous case left
        // behind. These calls can raise events themselves, which is why heard is cleared before
        // the write-back.
        ASSERT_TRUE(inventory.Take(Assets::DIAMOND_CURRENCY_ITEM_ID, held) &&
                    inventory.Give(Assets::DIAMOND_CURRENCY_ITEM_ID, c.stored));
        App::diamondCachedBalance.value = c.cached;
        heard.clear();

        App::SyncCachedWithDB();

        EXPECT_EQ(inventory.GetBalance(Assets::DIAMOND_CURRENCY_ITEM_ID), c.cached);
        EXPECT_EQ(App::diamondCachedBalance.value, c.cached);
        EXPECT_EQ(Heard("OnCurrencyChange"), c.currencyEvents);
    }
}

// A save at the largest balance an int holds: the level's coins fill it to the top, and what
// the player spends afterwards is still taken.
TEST_F(AppTest, CoinsAtTheLargestBalanceNeitherWrapNorBlockTheWriteBack) {
    const int largest = std::numeric_limits<int>::max();
    // Added to the 400 already held, this lands exactly on the largest int, so the 65 coins below
    // have no room left.
    ASSERT_TRUE(inventory.Give(Assets::GOLD_CURRENCY_ITEM_ID, largest - 400));
    App::InitCachedBalancesFromDB();

    App::GiveToCachedCurrency(Assets::GOLD_CURRENCY_ITEM_ID, 65);
    EXPECT_EQ(App::goldCachedBalance.value, largest);
    App::SyncCachedWithDB();
    EXPECT_EQ(inventory.GetBalance(Assets::GOLD_CURRENCY_ITEM_ID), largest);

    App::TakeByCachedCurrency(Assets::GOLD_CURRENCY_ITEM_ID, 65);
    App::SyncCachedWithDB();
    EXPECT_EQ(inventory.GetBalance(Assets::GOLD_CURRENCY_ITEM_ID), largest - 65);
    // The message is streamed only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(AppTest, APowerUpUsedInALevelIsWrittenBackAsAGood) {
    App::TakeByCachedCurrency(Assets::GHOST_FISH_ITEM_ID, 1);
    EXPECT_EQ(inventory.GetBalance(Assets::GHOST_FISH_ITEM_ID), 1);

    App::SyncCachedWithDB();

    EXPECT_EQ(inventory.GetBalance(Assets::GHOST_FISH_ITEM_ID), 0);
    EXPECT_EQ(App::ghostCachedBalance.value, 0);
}

// Entries never loaded hold -1; writing that back would take the player's whole balance.
TEST_F(AppTest, TheWriteBackLeavesEntriesThatWereNeverLoaded) {
    // Taken as a real balance, -1 against 400 stored would be a difference of -401.
    App::goldCachedBalance.value = CachedCurrency::NOT_LOADED;

    App::SyncCachedWithDB();

    EXPECT_EQ(inventory.GetBalance(Assets::GOLD_CURRENCY_ITEM_ID), 400);
    EXPECT_TRUE(errors.empty()) << "tried to write it back: " << errors.front();
}

TEST_F(AppTest, ItemsThatAreNotCachedChangeNothingAndRaiseNothing) {
    ASSERT_TRUE(inventory.Give(Assets::BUFF_ITEM_ID, 1));
    heard.clear();

    App::TakeByCachedCurrency(Assets::BUFF_ITEM_ID, 1);
    App::GiveToCachedCurrency(Assets::STAR_ITEM_ID, 1);

    EXPECT_EQ(App::GetCachedCurrencyById(Assets::BUFF_ITEM_ID), nullptr);
    EXPECT_TRUE(heard.empty());
    // The reload raises its event even for an id that has no cached entry, unlike the give and
    // take above.
    App::UpdateCachedBalancesFromDB(Assets::STAR_ITEM_ID);
    EXPECT_THAT(heard, ElementsAre("OnCachedCurrencyChange"));
}

TEST_F(AppTest, InitialisingTheCacheReadsAllFiveEntriesInOrder) {
    std::vector<std::pair<std::string, int>> cache;
    for (const CachedCurrency* cached : App::cachedCurrencies) {
        cache.emplace_back(cached->id, cached->value);
    }
    EXPECT_THAT(cache, ElementsAre(std::pair<std::string, int>{"currency_gold", 400},
                                   std::pair<std::string, int>{"currency_diamond", 3},
                                   std::pair<std::string, int>{"ghost_fish_item_id", 1},
                                   std::pair<std::string, int>{"big_item_id", 1},
                                   std::pair<std::string, int>{"time_item_id", 1}));
    // Compares addresses: the lookup must return the shared entry itself, since a change made to a
    // copy would be lost.
    EXPECT_EQ(App::GetCachedCurrencyById(Assets::BIG_ITEM_ID), &App::grouthCachedBalance);
}

TEST_F(AppTest, ClearingTheBuffRemovesItsWholeBalance) {
    ASSERT_TRUE(inventory.Give(Assets::BUFF_ITEM_ID, 2));
    App::ClearBuff();
    EXPECT_EQ(inventory.GetBalance(Assets::BUFF_ITEM_ID), 0);
    // Clearing a second time covers a balance of zero, which must not log an error.
    App::ClearBuff();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(AppTest, LevelScoreKeysOfDifferentLevelsStayApart) {
    // World 0 level 13 and world 1 level 3.
    App::UpdateCurrentScore("013", 41.5);
    // As numbers both keys would be 13, so they have to stay text to be told apart.
    App::UpdateCurrentScore("13", 12.0);
    // Lower than the 41.5 before it, yet expected back below: an update replaces the score and
    // does not keep the best. A key that was not stored reads as 0.0.
    App::UpdateCurrentScore("013", 40.0);

    EXPECT_EQ(App::GetCurrentScore("013"), 40.0);
    EXPECT_EQ(App::GetCurrentScore("13"), 12.0);
    EXPECT_EQ(App::GetCurrentScore("03"), 0.0);
}

}  // namespace
}  // namespace gillwick
