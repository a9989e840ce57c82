/*
 * Checks how won levels, stars and goods turn into level states and open worlds, and how the first
 * level's three missions collect their scores. Each test runs in a started game and acts through
 * WinLevel or the player's inventory, so later assertions build on the wins and purchases before
 * them. The mission tests reach into App::quests instead, where the first level's entries are
 * expected in the order hunt, combo, time.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/App.h"
#include "core/GameFixture.h"
#include "economy/Assets.h"
#include "economy/LevelUpAssets.h"
#include "economy/LevelUpStore.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "level/ComboQuest.h"
#include "level/HuntQuest.h"
#include "level/TimeQuest.h"
#include "platform/Inventory.h"
#include "platform/Level.h"
#include "platform/Progression.h"
#include "platform/RecordMission.h"
#include "platform/Score.h"

namespace gillwick {
namespace {

// Stand-ins for the level's fish classes: missions tell them apart by exact class name.
class FishSimple : public engine::Component {};
// Derives from FishSimple, so a hunt that matched by base type instead of exact class would count
// it too.
class FishSimpleBaby : public FishSimple {};
class FishGold : public engine::Component {};

using State = LevelUpStore::State;

class LevelUpStoreTest : public test::GameFixture {
  protected:
    void SetUp() override { StartGame(); }

    // Bound while the fixture is constructed, before SetUp starts the game, so the reference has
    // to stay valid across StartGame.
    platform::Inventory& inventory = platform::Inventory::Current();
};

TEST_F(LevelUpStoreTest, AFreshInstallOpensOnlyTheFirstLevelOfEachWorld) {
    for (int world = 0; world < 2; ++world) {
        for (int level = 0; level < 15; ++level) {
            // The first level of the second world already reads STAR0 while that world is still
            // closed: level state and world gate are separate answers.
            EXPECT_EQ(LevelUpStore::GetLevelState(world, level),
                      level == 0 ? State::STAR0 : State::LOCKED)
                << world << "/" << level;
        }
    }
    EXPECT_TRUE(LevelUpStore::CanWorldBeOpened(0));
    EXPECT_FALSE(LevelUpStore::CanWorldBeOpened(1));
}

TEST_F(LevelUpStoreTest, ALevelShowsItsStarsAndUnlocksTheNext) {
    // Missions are numbered from 1 here. Two of them completed give STAR2 and two star items.
    WinLevel(0, 0, {1, 3});

    EXPECT_EQ(LevelUpStore::GetLevelState(0, 0), State::STAR2);
    EXPECT_EQ(LevelUpStore::GetLevelState(0, 1), State::STAR0);
    EXPECT_EQ(LevelUpStore::GetLevelState(0, 2), State::LOCKED);
    EXPECT_EQ(inventory.GetBalance(Assets::STAR_ITEM_ID), 2);

    // The replay adds mission 2 to the kept 1 and 3, so the level rises to STAR3 and does not drop
    // to a single star.
    WinLevel(0, 0, {2});
    EXPECT_EQ(LevelUpStore::GetLevelState(0, 0), State::STAR3);
    // An empty mission list is still a win: it earns no star, yet it unlocks the next level.
    WinLevel(0, 1, {});
    EXPECT_EQ(LevelUpStore::GetLevelState(0, 1), State::STAR0) << "won without a mission";
    EXPECT_EQ(LevelUpStore::GetLevelState(0, 2), State::STAR0);
}

TEST_F(LevelUpStoreTest, IndexesOutsideTheTreeAreLockedOrNone) {
    EXPECT_EQ(LevelUpStore::GetLevelState(2, 0), State::LOCKED);
    EXPECT_EQ(LevelUpStore::GetLevelState(-1, 0), State::LOCKED);
    EXPECT_FALSE(LevelUpStore::CanWorldBeOpened(2));
    EXPECT_FALSE(LevelUpStore::CanWorldBeOpened(-1));
    // Levels run from 0 to 14, so 15 is the first index past the end. The lookup gives null there,
    // and the state reads LOCKED.
    EXPECT_EQ(LevelUpStore::GetLevelByIndex(0, 15), nullptr);
    EXPECT_EQ(LevelUpStore::GetLevelState(0, 15), State::LOCKED);
    // Ids count from 1 while indexes count from 0.
    EXPECT_EQ(LevelUpStore::GetLevelByIndex(1, 14)->id(), "w2_level15");
}

TEST_F(LevelUpStoreTest, TheThirtiethStarOpensTheSecondWorld) {
    // One star short of the gate. The single mission won below brings the balance to 30.
    ASSERT_TRUE(inventory.Give(Assets::STAR_ITEM_ID, 29));
    EXPECT_FALSE(LevelUpStore::CanWorldBeOpened(1));

    WinLevel(0, 0, {1});

    EXPECT_EQ(inventory.GetBalance(Assets::STAR_ITEM_ID), 30);
    EXPECT_TRUE(LevelUpStore::CanWorldBeOpened(1));
}

TEST_F(LevelUpStoreTest, BuyingTheGateGoodOpensTheSecondWorldAtAnyStarCount) {
    // Exactly the price: the purchase must succeed and leave 0.
    ASSERT_TRUE(inventory.Give(Assets::DIAMOND_CURRENCY_ITEM_ID, 47));

    ASSERT_TRUE(inventory.Buy(Assets::WORLD2_OPEN_ITEM_ID));

    EXPECT_TRUE(LevelUpStore::CanWorldBeOpened(1));
    EXPECT_EQ(inventory.GetBalance(Assets::DIAMOND_CURRENCY_ITEM_ID), 0);
    EXPECT_EQ(LevelUpStore::GetLevelState(1, 0), State::STAR0);
}

// The time mission of the first level allows 300 seconds of play.
class TimeMissionTest : public LevelUpStoreTest,
                        public ::testing::WithParamInterface<std::pair<double, bool>> {};

// Plays in two halves with a 1000 second pause between them. For 299.9 seconds each half runs
// 149.95, and the paused time must not count.
TEST_P(TimeMissionTest, IsReachedOnlyWithinItsTime) {
    const auto [seconds, reached] = GetParam();
    platform::Level* level = LevelUpStore::GetLevelByIndex(0, 0);
    // The reference cast throws if the third quest is of another type, so the test fails there and
    // does not read a wrong object.
    auto& time = dynamic_cast<TimeQuest&>(*App::quests.at(level)[2]);
    level->StartNewPlay();
    runtime.Frame(seconds / 2);
    level->Pause();
    runtime.Frame(1000.0);
    level->Start();
    runtime.Frame(seconds / 2);

    // The order matters: the score takes the play time from the level before current is copied
    // from it, and the mission is closed with that value only after that.
    time.RefreshTime(*level);
    time.current = time.score->GetTempScore();
    time.AfterScore();
    ASSERT_TRUE(level->End(true));

    EXPECT_DOUBLE_EQ(time.current, seconds);
    EXPECT_EQ(time.mission->IsCompleted(), reached);
    // A reached mission records 300 plus the seconds played, such as 599 for 299 seconds. A missed
    // one leaves the record at 0.
    EXPECT_EQ(time.score->GetRecord(), reached ? 300 + seconds : 0);
}

// Brackets the limit from both sides: exactly 300.0 still counts, 300.1 does not.
INSTANTIATE_TEST_SUITE_P(Seconds, TimeMissionTest,
                         ::testing::Values(std::pair{299.0, true}, std::pair{299.9, true},
                                           std::pair{300.0, true}, std::pair{300.1, false},
                                           std::pair{301.0, false}));

TEST_F(LevelUpStoreTest, AHuntCountsOnlyTheExactFishClass) {
    engine::GameObject* holder = engine::GameObject::Create("fish");
    auto& hunt = dynamic_cast<HuntQuest&>(*App::quests.at(LevelUpStore::GetLevelByIndex(0, 0))[0]);
    ASSERT_EQ(hunt.objectType, "FishSimple");

    // Of these three calls only the first may raise the score, as the others pass a subclass and
    // an unrelated class.
    hunt.Apply(holder->AddComponent<FishSimple>());
    hunt.Apply(holder->AddComponent<FishSimpleBaby>());
    hunt.Apply(holder->AddComponent<FishGold>());

    EXPECT_EQ(hunt.score->GetTempScore(), 1);
}

TEST_F(LevelUpStoreTest, TheComboMissionKeepsTheLongestComboNotTheSum) {
    auto& combo =
        dynamic_cast<ComboQuest&>(*App::quests.at(LevelUpStore::GetLevelByIndex(0, 0))[1]);
    // Combos of 3, 4 and 2, each ended by Clear. A sum would give 9 and the last combo 2, while
    // the longest gives 4.
    for (int length : {3, 4, 2}) {
        for (int step = 0; step < length; ++step) {
            combo.Apply();
        }
        combo.Clear();
    }
    EXPECT_EQ(combo.score->GetTempScore(), 4);
    EXPECT_EQ(combo.count, 0);
}

}  // namespace
}  // namespace gillwick
