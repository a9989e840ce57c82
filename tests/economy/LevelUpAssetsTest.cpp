/*
 * Compares the worlds, levels, missions and gates built at game start with a table written out by
 * hand. The first test walks the table row by row, finds the matching level by its position, and
 * checks its missions, scores, star rewards and quest trackers; ExpectTracker does the part that
 * depends on the mission's kind. The second test checks the root world and the gate in front of
 * the second world. The order of the table carries meaning, since a row is picked by world and
 * level number, and a mission by its place in the row.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "core/App.h"
#include "core/GameFixture.h"
#include "economy/LevelUpAssets.h"
#include "economy/LevelUpStore.h"
#include "level/ComboQuest.h"
#include "level/GainQuest.h"
#include "level/HuntQuest.h"
#include "level/TimeQuest.h"
#include "platform/BalanceGate.h"
#include "platform/GatesListOr.h"
#include "platform/Level.h"
#include "platform/Progression.h"
#include "platform/PurchasableGate.h"
#include "platform/RecordMission.h"

namespace gillwick {
namespace {

// Selects the branch in ExpectTracker. Hunt and Gain share one, as both are tracked by a
// BalanceQuest.
enum class Kind { Hunt, Gain, Combo, Time };

// One mission as it should be built. Its place in the row matters as well: the same index picks
// the mission, the score and the tracker of the level.
struct MissionRow {
    // The identifier taken from LevelUpAssets. The test compares it with one put together from the
    // indexes, such as "w1_l1_m1", so a mistyped constant shows up.
    std::string_view constant;
    // Written out and not derived, because the names follow no single pattern: the first level has
    // "score_id1", "score2" and "score3", the second "score21" to "score23". Both the mission's
    // record gate and the level's score must carry it.
    std::string_view scoreId;
    Kind kind;
    // The class whose objects are counted. Empty for Combo and Time, where it is not compared.
    std::string_view objectClass;
    // The record the mission asks for: a count for Hunt and Gain, the combo for Combo, seconds for
    // Time.
    int target;
    // Sprite index of the counted object. Combo and Time rows hold -1, which is not compared.
    int icon;
};

// One level with its three missions in order. The identifier appears twice, as the constant and as
// plain text, so that a changed constant does not pass by agreeing with itself.
struct LevelRow {
    std::string_view constant;
    std::string_view id;
    std::array<MissionRow, 3> missions;
};

// The level design: mission kinds, counted classes, targets, icons and score identifiers.
const LevelRow DESIGN[] = {
    {LevelUpAssets::W1_LEVEL1,
     "w1_level1",
     {{{LevelUpAssets::W1_L1_M1, "score_id1", Kind::Hunt, "FishSimple", 10, 7},
       {LevelUpAssets::W1_L1_M2, "score2", Kind::Combo, "", 5, -1},
       {LevelUpAssets::W1_L1_M3, "score3", Kind::Time, "", 300, -1}}}},
    {LevelUpAssets::W1_LEVEL2,
     "w1_level2",
     {{{LevelUpAssets::W1_L2_M1, "score21", Kind::Hunt, "FishGold", 8, 0},
       {LevelUpAssets::W1_L2_M2, "score22", Kind::Time, "", 120, -1},
       {LevelUpAssets::W1_L2_M3, "score23", Kind::Combo, "", 15, -1}}}},
    {LevelUpAssets::W1_LEVEL3,
     "w1_level3",
     {{{LevelUpAssets::W1_L3_M1, "score31", Kind::Gain, "StarBonus", 2, 38},
       {LevelUpAssets::W1_L3_M2, "score32", Kind::Time, "", 130, -1},
       {LevelUpAssets::W1_L3_M3, "score33", Kind::Hunt, "FishSimple", 80, 14}}}},
    {LevelUpAssets::W1_LEVEL4,
     "w1_level4",
     {{{LevelUpAssets::W1_L4_M1, "score41", Kind::Combo, "", 25, -1},
       {LevelUpAssets::W1_L4_M2, "score42", Kind::Time, "", 150, -1},
       {LevelUpAssets::W1_L4_M3, "score43", Kind::Gain, "SpeedBonus", 2, 39}}}},
    {LevelUpAssets::W1_LEVEL5,
     "w1_level5",
     {{{LevelUpAssets::W1_L5_M1, "score51", Kind::Combo, "", 50, -1},
       {LevelUpAssets::W1_L5_M2, "score52", Kind::Hunt, "FishSimple", 65, 13},
       {LevelUpAssets::W1_L5_M3, "score53", Kind::Hunt, "FishGold", 35, 17}}}},
    {LevelUpAssets::W1_LEVEL6,
     "w1_level6",
     {{{LevelUpAssets::W1_L6_M1, "score61", Kind::Time, "", 160, -1},
       {LevelUpAssets::W1_L6_M2, "score62", Kind::Gain, "StarBonus", 3, 38},
       {LevelUpAssets::W1_L6_M3, "score63", Kind::Gain, "CoinBonus", 15, 22}}}},
    {LevelUpAssets::W1_LEVEL7,
     "w1_level7",
     {{{LevelUpAssets::W1_L7_M1, "score71", Kind::Combo, "", 40, -1},
       {LevelUpAssets::W1_L7_M2, "score72", Kind::Hunt, "FishCock", 80, 4},
       {LevelUpAssets::W1_L7_M3, "score73", Kind::Time, "", 160, -1}}}},
    {LevelUpAssets::W1_LEVEL8,
     "w1_level8",
     {{{LevelUpAssets::W1_L8_M1, "score81", Kind::Hunt, "FishGold", 120, 12},
       {LevelUpAssets::W1_L8_M2, "score82", Kind::Gain, "PearlBonus", 2, 37},
       {LevelUpAssets::W1_L8_M3, "score83", Kind::Gain, "StarBonus", 4, 38}}}},
    {LevelUpAssets::W1_LEVEL9,
     "w1_level9",
     {{{LevelUpAssets::W1_L9_M1, "score91", Kind::Combo, "", 45, -1},
       {LevelUpAssets::W1_L9_M2, "score92", Kind::Gain, "MusicBonus", 3, 40},
       {LevelUpAssets::W1_L9_M3, "score93", Kind::Hunt, "FishCock", 100, 21}}}},
    {LevelUpAssets::W1_LEVEL10,
     "w1_level10",
     {{{LevelUpAssets::W1_L10_M1, "score101", Kind::Time, "", 200, -1},
       {LevelUpAssets::W1_L10_M2, "score102", Kind::Combo, "", 60, -1},
       {LevelUpAssets::W1_L10_M3, "score103", Kind::Hunt, "FishCandy", 35, 10}}}},
    {LevelUpAssets::W1_LEVEL11,
     "w1_level11",
     {{{LevelUpAssets::W1_L11_M1, "score111", Kind::Gain, "StarBonus", 5, 38},
       {LevelUpAssets::W1_L11_M2, "score112", Kind::Hunt, "FishSimple", 130, 13},
       {LevelUpAssets::W1_L11_M3, "score113", Kind::Time, "", 240, -1}}}},
    {LevelUpAssets::W1_LEVEL12,
     "w1_level12",
     {{{LevelUpAssets::W1_L12_M1, "score121", Kind::Combo, "", 50, -1},
       {LevelUpAssets::W1_L12_M2, "score122", Kind::Gain, "StarBonus", 7, 38},
       {LevelUpAssets::W1_L12_M3, "score123", Kind::Time, "", 250, -1}}}},
    {LevelUpAssets::W1_LEVEL13,
     "w1_level13",
     {{{LevelUpAssets::W1_L13_M1, "score131", Kind::Hunt, "FishCock", 140, 21},
       {LevelUpAssets::W1_L13_M2, "score132", Kind::Hunt, "FishScalar", 25, 28},
       {LevelUpAssets::W1_L13_M3, "score133", Kind::Hunt, "FishCandy", 60, 3}}}},
    {LevelUpAssets::W1_LEVEL14,
     "w1_level14",
     {{{LevelUpAssets::W1_L14_M1, "score141", Kind::Gain, "MusicBonus", 6, 40},
       {LevelUpAssets::W1_L14_M2, "score142", Kind::Combo, "", 120, -1},
       {LevelUpAssets::W1_L14_M3, "score143", Kind::Time, "", 120, -1}}}},
    {LevelUpAssets::W1_LEVEL15,
     "w1_level15",
     {{{LevelUpAssets::W1_L15_M1, "score151", Kind::Hunt, "FishScalar", 50, 29},
       {LevelUpAssets::W1_L15_M2, "score152", Kind::Gain, "SpeedBonus", 5, 39},
       {LevelUpAssets::W1_L15_M3, "score153", Kind::Combo, "", 75, -1}}}},
    {LevelUpAssets::W2_LEVEL1,
     "w2_level1",
     {{{LevelUpAssets::W2_L1_M1, "score211", Kind::Hunt, "FishSimple", 135, 8},
       {LevelUpAssets::W2_L1_M2, "score212", Kind::Time, "", 140, -1},
       {LevelUpAssets::W2_L1_M3, "score213", Kind::Gain, "StarBonus", 5, 38}}}},
    {LevelUpAssets::W2_LEVEL2,
     "w2_level2",
     {{{LevelUpAssets::W2_L2_M1, "score221", Kind::Hunt, "FishScalar", 75, 2},
       {LevelUpAssets::W2_L2_M2, "score222", Kind::Hunt, "FishDark", 35, 11},
       {LevelUpAssets::W2_L2_M3, "score223", Kind::Combo, "", 65, -1}}}},
    {LevelUpAssets::W2_LEVEL3,
     "w2_level3",
     {{{LevelUpAssets::W2_L3_M1, "score231", Kind::Gain, "PearlBonus", 2, 37},
       {LevelUpAssets::W2_L3_M2, "score232", Kind::Time, "", 175, -1},
       {LevelUpAssets::W2_L3_M3, "score233", Kind::Gain, "MusicBonus", 4, 40}}}},
    {LevelUpAssets::W2_LEVEL4,
     "w2_level4",
     {{{LevelUpAssets::W2_L4_M1, "score241", Kind::Combo, "", 60, -1},
       {LevelUpAssets::W2_L4_M2, "score242", Kind::Hunt, "FishScalar", 105, 30},
       {LevelUpAssets::W2_L4_M3, "score243", Kind::Hunt, "FishSimple", 105, 13}}}},
    {LevelUpAssets::W2_LEVEL5,
     "w2_level5",
     {{{LevelUpAssets::W2_L5_M1, "score251", Kind::Time, "", 175, -1},
       {LevelUpAssets::W2_L5_M2, "score252", Kind::Gain, "StarBonus", 5, 38},
       {LevelUpAssets::W2_L5_M3, "score253", Kind::Combo, "", 75, -1}}}},
    {LevelUpAssets::W2_LEVEL6,
     "w2_level6",
     {{{LevelUpAssets::W2_L6_M1, "score261", Kind::Hunt, "FishCandy", 35, 24},
       {LevelUpAssets::W2_L6_M2, "score262", Kind::Gain, "SpeedBonus", 5, 39},
       {LevelUpAssets::W2_L6_M3, "score263", Kind::Gain, "PearlBonus", 3, 37}}}},
    {LevelUpAssets::W2_LEVEL7,
     "w2_level7",
     {{{LevelUpAssets::W2_L7_M1, "score271", Kind::Combo, "", 75, -1},
       {LevelUpAssets::W2_L7_M2, "score272", Kind::Hunt, "FishGold", 30, 12},
       {LevelUpAssets::W2_L7_M3, "score273", Kind::Time, "", 140, -1}}}},
    {LevelUpAssets::W2_LEVEL8,
     "w2_level8",
     {{{LevelUpAssets::W2_L8_M1, "score281", Kind::Gain, "SpeedBonus", 5, 39},
       {LevelUpAssets::W2_L8_M2, "score282", Kind::Gain, "MusicBonus", 5, 40},
       {LevelUpAssets::W2_L8_M3, "score283", Kind::Gain, "StarBonus", 5, 38}}}},
    {LevelUpAssets::W2_LEVEL9,
     "w2_level9",
     {{{LevelUpAssets::W2_L9_M1, "score291", Kind::Hunt, "FishCock", 120, 19},
       {LevelUpAssets::W2_L9_M2, "score292", Kind::Time, "", 200, -1},
       {LevelUpAssets::W2_L9_M3, "score293", Kind::Combo, "", 80, -1}}}},
    {LevelUpAssets::W2_LEVEL10,
     "w2_level10",
     {{{LevelUpAssets::W2_L10_M1, "score2101", Kind::Combo, "", 85, -1},
       {LevelUpAssets::W2_L10_M2, "score2102", Kind::Hunt, "FishCandy", 35, 3},
       {LevelUpAssets::W2_L10_M3, "score2103", Kind::Hunt, "FishDark", 120, 11}}}},
    {LevelUpAssets::W2_LEVEL11,
     "w2_level11",
     {{{LevelUpAssets::W2_L11_M1, "score2111", Kind::Time, "", 180, -1},
       {LevelUpAssets::W2_L11_M2, "score2112", Kind::Combo, "", 80, -1},
       {LevelUpAssets::W2_L11_M3, "score2113", Kind::Gain, "PearlBonus", 3, 37}}}},
    {LevelUpAssets::W2_LEVEL12,
     "w2_level12",
     {{{LevelUpAssets::W2_L12_M1, "score2121", Kind::Hunt, "FreezeFish", 12, 1},
       {LevelUpAssets::W2_L12_M2, "score2122", Kind::Gain, "MusicBonus", 5, 40},
       {LevelUpAssets::W2_L12_M3, "score2123", Kind::Hunt, "FishDark", 150, 11}}}},
    {LevelUpAssets::W2_LEVEL13,
     "w2_level13",
     {{{LevelUpAssets::W2_L13_M1, "score2131", Kind::Combo, "", 75, -1},
       {LevelUpAssets::W2_L13_M2, "score2132", Kind::Hunt, "FishGold", 140, 0},
       {LevelUpAssets::W2_L13_M3, "score2133", Kind::Gain, "StarBonus", 6, 38}}}},
    {LevelUpAssets::W2_LEVEL14,
     "w2_level14",
     {{{LevelUpAssets::W2_L14_M1, "score2141", Kind::Time, "", 160, -1},
       {LevelUpAssets::W2_L14_M2, "score2142", Kind::Gain, "MusicBonus", 8, 40},
       {LevelUpAssets::W2_L14_M3, "score2143", Kind::Gain, "PearlBonus", 3, 37}}}},
    {LevelUpAssets::W2_LEVEL15,
     "w2_level15",
     {{{LevelUpAssets::W2_L15_M1, "score2151", Kind::Hunt, "FishMoon", 75, 5},
       {LevelUpAssets::W2_L15_M2, "score2152", Kind::Time, "", 260, -1},
       {LevelUpAssets::W2_L15_M3, "score2153", Kind::Combo, "", 100, -1}}}},
};

class LevelUpAssetsTest : public test::GameFixture {
  protected:
    // Builds the stores anew for each test; the worlds, levels and quests read below exist only
    // after this.
    void SetUp() override { StartGame(); }
};

// Checks the parts of a tracker that depend on the mission's kind. It returns nothing because the
// ASSERT macros need a void function. A failed one leaves only this function, so the caller goes
// on with the next mission.
void ExpectTracker(const Quest& quest, const MissionRow& row) {
    switch (row.kind) {
        case Kind::Hunt:
        case Kind::Gain: {
            // The cast gives null for another type of quest, and the assertion then stops before
            // the fields are read.
            const auto* balance = dynamic_cast<const BalanceQuest*>(&quest);
            ASSERT_NE(balance, nullptr);
            // Holds in both directions: a Hunt row needs a HuntQuest, and a Gain row needs a
            // BalanceQuest that is not one. The StarBonus row of "w1_level3", for example, must
            // fail this cast.
            EXPECT_EQ(dynamic_cast<const HuntQuest*>(&quest) != nullptr, row.kind == Kind::Hunt);
            EXPECT_EQ(balance->objectType, row.objectClass);
            EXPECT_EQ(balance->spriteIndex, row.icon);
            // The description is the remaining difference between the two kinds; the unit is empty
            // for both, as they count objects.
            EXPECT_EQ(quest.description, row.kind == Kind::Hunt ? "hunt" : "gain");
            EXPECT_EQ(quest.unit, "");
            break;
        }
        case Kind::Combo:
            EXPECT_NE(dynamic_cast<const ComboQuest*>(&quest), nullptr);
            EXPECT_EQ(quest.description, "get combo");
            EXPECT_EQ(quest.unit, "");
            break;
        case Kind::Time: {
            const auto* time = dynamic_cast<const TimeQuest*>(&quest);
            ASSERT_NE(time, nullptr);
            // Addresses are compared, so a separate gate with equal values would not pass: the
            // tracker has to work with the gate of its own mission.
            EXPECT_EQ(time->rg, &quest.mission->recordGate());
            EXPECT_EQ(quest.description, "pass stage in time");
            // The one kind with a unit, as its target is a time: 300 in the first level stands for
            // 300 s.
            EXPECT_EQ(quest.unit, "s");
            break;
        }
    }
}

TEST_F(LevelUpAssetsTest, EveryLevelHoldsItsDesignedMissionsScoresAndTrackers) {
    // Guards the indexing below, which reaches up to 1 * 15 + 14 = 29. A missing row would
    // otherwise be read past the end of the table.
    ASSERT_EQ(std::size(DESIGN), 30u);
    for (int w = 0; w < 2; ++w) {
        for (int l = 0; l < 15; ++l) {
            // The first world fills rows 0 to 14 and the second rows 15 to 29. For w = 1 and l = 2
            // this is row 17, "w2_level3".
            const LevelRow& row = DESIGN[w * 15 + l];
            // Adds the level to each failure message in this round, including those from
            // ExpectTracker; the mission number is added the same way further down.
            SCOPED_TRACE(std::string(row.id));
            const platform::Level* level = LevelUpStore::GetLevelByIndex(w, l);
            ASSERT_NE(level, nullptr);
            EXPECT_EQ(level->id(), row.id);
            // Compares the constant with the plain text of the same row, while the line above
            // compares the built level with it.
            EXPECT_EQ(row.constant, row.id);
            // The parent must be the very world object kept in LevelUpAssets, not just one with
            // the same identifier.
            EXPECT_EQ(level->parent(), LevelUpAssets::worlds[w]);
            // The three size checks, of missions, scores and trackers, come before the inner loop
            // because it indexes each list with 0 to 2.
            ASSERT_EQ(level->missions().size(), 3u);
            ASSERT_EQ(level->scores().size(), 3u);
            // Trackers are kept under the level's address. A level without an entry makes at()
            // throw, which GoogleTest reports as a failure.
            const auto& trackers = App::quests.at(level);
            ASSERT_EQ(trackers.size(), 3u);
            for (int m = 0; m < 3; ++m) {
                const MissionRow& expected = row.missions[m];
                SCOPED_TRACE("mission " + std::to_string(m + 1));
                // The level hands out its missions through a base type, so the cast both checks
                // the type and gives access to the record gate.
                const auto* mission =
                    dynamic_cast<const platform::RecordMission*>(level->missions()[m].get());
                ASSERT_NE(mission, nullptr);
                // Built from the zero-based indexes plus one: w = 1, l = 9 and m = 2 give
                // "w2_l10_m3".
                EXPECT_EQ(mission->id(), "w" + std::to_string(w + 1) + "_l" +
                                             std::to_string(l + 1) + "_m" + std::to_string(m + 1));
                EXPECT_EQ(expected.constant, mission->id());
                EXPECT_EQ(mission->name(), "Mission " + std::to_string(m + 1));
                // The gate names its score by identifier, and the score at the same place in the
                // level must bear that name too. If the two differed, the mission would ask for a
                // record that its level's score does not hold.
                EXPECT_EQ(mission->recordGate().scoreId(), expected.scoreId);
                EXPECT_EQ(mission->recordGate().DesiredRecord(), expected.target);
                EXPECT_EQ(level->scores()[m]->id(), expected.scoreId);
                // Asserted before the first reward is read. One reward of one star also means that
                // a mission pays a single star for each completion.
                ASSERT_EQ(mission->rewards().size(), 1u);
                const platform::ItemReward& star = *mission->rewards()[0];
                EXPECT_EQ(star.id(), "star_reward");
                EXPECT_EQ(star.name(), "Star Reward");
                EXPECT_EQ(star.itemId(), "star");
                EXPECT_EQ(star.amount(), 1);
                // The reward can be given more than once, so the number of missions sets no upper
                // limit on the stars.
                EXPECT_TRUE(star.repeatable());
                const Quest& quest = *trackers[m];
                // The tracker must point at the objects of this level. One that pointed at another
                // mission or score could still have the right texts and targets.
                EXPECT_EQ(quest.mission, mission);
                EXPECT_EQ(quest.score, level->scores()[m].get());
                ExpectTracker(quest, expected);
            }
        }
    }
    // Together with the 30 successful lookups above, this shows that no further level has
    // trackers.
    EXPECT_EQ(App::quests.size(), 30u);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Reads the finished tree from the root down, then looks the same gates up by identifier to show
// that both ways lead to the same objects.
TEST_F(LevelUpAssetsTest, TheRootHoldsBothWorldsAndTheSecondIsBehindStarsOrGems) {
    const platform::Progression& store = platform::Progression::Current();
    const platform::World& root = *store.root();
    EXPECT_EQ(root.id(), "initial_world");
    // Needed before the two worlds are fetched by position and used through the pointers.
    ASSERT_EQ(root.innerWorlds().size(), 2u);
    EXPECT_EQ(root.GetInnerWorldAt(0)->id(), "world1");
    EXPECT_EQ(root.GetInnerWorldAt(1)->id(), "world2");
    // The array and the tree must agree in order as well, since the other test takes the parent of
    // a level from this array by world number.
    EXPECT_EQ(LevelUpAssets::worlds[0], root.GetInnerWorldAt(0));
    EXPECT_EQ(LevelUpAssets::worlds[1], root.GetInnerWorldAt(1));
    // The first world has no gate in front of it.
    EXPECT_EQ(root.GetInnerWorldAt(0)->gate(), nullptr);

    const platform::Gate* gate = root.GetInnerWorldAt(1)->gate();
    // The cast of a null pointer is null too, so this one check covers both a missing gate and a
    // gate of another type.
    ASSERT_NE(dynamic_cast<const platform::GatesListOr*>(gate), nullptr);
    EXPECT_EQ(gate->id(), "gates_list_or_world2");
    // Either member is enough to open the list. Their order is fixed here: stars first, gems
    // second.
    ASSERT_EQ(gate->members().size(), 2u);
    const auto* stars = dynamic_cast<const platform::BalanceGate*>(gate->members()[0]);
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->id(), "balance_gate_world2");
    EXPECT_EQ(stars->itemId(), "star");
    // The 45 missions of the first world pay one star each, so 30 stars are two thirds of what
    // playing each of them once brings.
    EXPECT_EQ(stars->desiredBalance(), 30);
    const auto* gems = dynamic_cast<const platform::PurchasableGate*>(gate->members()[1]);
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->id(), "pursch_gate_world2");
    // The gate refers to an item in the inventory, and this is the identifier under which that
    // item is bought.
    EXPECT_EQ(gems->itemId(), "world2_gate_open");
    // Gates inside a list have to be found by their own identifiers, not only the list itself.
    // Comparing pointers proves that the lookup returns the gate that really guards the world.
    EXPECT_EQ(store.FindGate(LevelUpAssets::PURSCHABLE_GATE_WORLD2), gems);
    EXPECT_EQ(store.FindGate(LevelUpAssets::BALANCE_GATE_WORLD2), stars);
    EXPECT_EQ(store.FindGate(LevelUpAssets::GATES_LIST_OR_WORLD2), gate);
}

}  // namespace
}  // namespace gillwick
