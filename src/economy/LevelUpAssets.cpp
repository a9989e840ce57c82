/*
 * Builds the whole progression tree from one constexpr table of mission designs. GetInitWorld
 * empties App::quests, makes the root and has BuildWorld turn the rows of each world into levels,
 * scores and record missions, with one tracker per mission. The tree owns the worlds, levels,
 * scores and missions; App::quests owns the trackers, keyed by level address;
 * LevelUpAssets::worlds keeps plain pointers into the tree. Identifiers are composed from
 * one-based world, level and mission numbers, so a change in their format also changes what the
 * constants in the header must say.
 */
#include "economy/LevelUpAssets.h"

#include <string>
#include <utility>
#include <vector>

#include "core/App.h"
#include "economy/Assets.h"
#include "level/ComboQuest.h"
#include "level/GainQuest.h"
#include "level/HuntQuest.h"
#include "level/TimeQuest.h"
#include "platform/BalanceGate.h"
#include "platform/GatesListOr.h"
#include "platform/ItemReward.h"
#include "platform/Level.h"
#include "platform/PurchasableGate.h"
#include "platform/RecordMission.h"
#include "platform/Score.h"
#include "platform/World.h"

namespace gillwick {
namespace {

// The tracker that feeds a mission's score.
enum class Kind { HUNT, GAIN, COMBO, TIME };

// Carried by the combo and time rows, whose trackers are given no icon. It is negative because 0
// is an icon in use, as in the FishGold mission of w1_level2.
constexpr int NO_ICON = -1;

// One mission of the table. MakeTracker reads the kind, class and icon, while the target goes to
// the RecordMission alone, so a tracker is not handed the number it works towards.
struct MissionDesign {
    Kind kind;
    // The exact class counted by hunt and gain missions.
    std::string_view objectClass;
    // Fish to eat, bonuses to collect, combo to reach, or seconds of play time.
    int target;
    // Passed on for hunt and gain missions only.
    int icon;
};

using LevelDesign = std::array<MissionDesign, LevelUpAssets::MISSIONS_PER_LEVEL>;

// 2 * 15 = 30 rows. Too many rows in LEVELS fail to compile, but missing ones are filled with
// zeros, which reads as a hunt for an empty class with target 0. Raising LEVELS_PER_WORLD
// therefore needs new rows at the end of each world's block, or the second world starts reading at
// the wrong row.
constexpr int LEVEL_COUNT = LevelUpAssets::WORLD_COUNT * LevelUpAssets::LEVELS_PER_WORLD;

// Levels of the first world, then of the second; missions in order.
constexpr std::array<LevelDesign, LEVEL_COUNT> LEVELS = {{
    {{{Kind::HUNT, "FishSimple", 10, 7},
      {Kind::COMBO, "", 5, NO_ICON},
      {Kind::TIME, "", 300, NO_ICON}}},  // w1_level1
    {{{Kind::HUNT, "FishGold", 8, 0},
      {Kind::TIME, "", 120, NO_ICON},
      {Kind::COMBO, "", 15, NO_ICON}}},  // w1_level2
    {{{Kind::GAIN, "StarBonus", 2, 38},
      {Kind::TIME, "", 130, NO_ICON},
      {Kind::HUNT, "FishSimple", 80, 14}}},  // w1_level3
    {{{Kind::COMBO, "", 25, NO_ICON},
      {Kind::TIME, "", 150, NO_ICON},
      {Kind::GAIN, "SpeedBonus", 2, 39}}},  // w1_level4
    {{{Kind::COMBO, "", 50, NO_ICON},
      {Kind::HUNT, "FishSimple", 65, 13},
      {Kind::HUNT, "FishGold", 35, 17}}},  // w1_level5
    {{{Kind::TIME, "", 160, NO_ICON},
      {Kind::GAIN, "StarBonus", 3, 38},
      {Kind::GAIN, "CoinBonus", 15, 22}}},  // w1_level6
    {{{Kind::COMBO, "", 40, NO_ICON},
      {Kind::HUNT, "FishCock", 80, 4},
      {Kind::TIME, "", 160, NO_ICON}}},  // w1_level7
    {{{Kind::HUNT, "FishGold", 120, 12},
      {Kind::GAIN, "PearlBonus", 2, 37},
      {Kind::GAIN, "StarBonus", 4, 38}}},  // w1_level8
    {{{Kind::COMBO, "", 45, NO_ICON},
      {Kind::GAIN, "MusicBonus", 3, 40},
      {Kind::HUNT, "FishCock", 100, 21}}},  // w1_level9
    {{{Kind::TIME, "", 200, NO_ICON},
      {Kind::COMBO, "", 60, NO_ICON},
      {Kind::HUNT, "FishCandy", 35, 10}}},  // w1_level10
    {{{Kind::GAIN, "StarBonus", 5, 38},
      {Kind::HUNT, "FishSimple", 130, 13},
      {Kind::TIME, "", 240, NO_ICON}}},  // w1_level11
    {{{Kind::COMBO, "", 50, NO_ICON},
      {Kind::GAIN, "StarBonus", 7, 38},
      {Kind::TIME, "", 250, NO_ICON}}},  // w1_level12
    {{{Kind::HUNT, "FishCock", 140, 21},
      {Kind::HUNT, "FishScalar", 25, 28},
      {Kind::HUNT, "FishCandy", 60, 3}}},  // w1_level13
    {{{Kind::GAIN, "MusicBonus", 6, 40},
      {Kind::COMBO, "", 120, NO_ICON},
      {Kind::TIME, "", 120, NO_ICON}}},  // w1_level14
    {{{Kind::HUNT, "FishScalar", 50, 29},
      {Kind::GAIN, "SpeedBonus", 5, 39},
      {Kind::COMBO, "", 75, NO_ICON}}},  // w1_level15
    {{{Kind::HUNT, "FishSimple", 135, 8},
      {Kind::TIME, "", 140, NO_ICON},
      {Kind::GAIN, "StarBonus", 5, 38}}},  // w2_level1
    {{{Kind::HUNT, "FishScalar", 75, 2},
      {Kind::HUNT, "FishDark", 35, 11},
      {Kind::COMBO, "", 65, NO_ICON}}},  // w2_level2
    {{{Kind::GAIN, "PearlBonus", 2, 37},
      {Kind::TIME, "", 175, NO_ICON},
      {Kind::GAIN, "MusicBonus", 4, 40}}},  // w2_level3
    {{{Kind::COMBO, "", 60, NO_ICON},
      {Kind::HUNT, "FishScalar", 105, 30},
      {Kind::HUNT, "FishSimple", 105, 13}}},  // w2_level4
    {{{Kind::TIME, "", 175, NO_ICON},
      {Kind::GAIN, "StarBonus", 5, 38},
      {Kind::COMBO, "", 75, NO_ICON}}},  // w2_level5
    {{{Kind::HUNT, "FishCandy", 35, 24},
      {Kind::GAIN, "SpeedBonus", 5, 39},
      {Kind::GAIN, "PearlBonus", 3, 37}}},  // w2_level6
    {{{Kind::COMBO, "", 75, NO_ICON},
      {Kind::HUNT, "FishGold", 30, 12},
      {Kind::TIME, "", 140, NO_ICON}}},  // w2_level7
    {{{Kind::GAIN, "SpeedBonus", 5, 39},
      {Kind::GAIN, "MusicBonus", 5, 40},
      {Kind::GAIN, "StarBonus", 5, 38}}},  // w2_level8
    {{{Kind::HUNT, "FishCock", 120, 19},
      {Kind::TIME, "", 200, NO_ICON},
      {Kind::COMBO, "", 80, NO_ICON}}},  // w2_level9
    {{{Kind::COMBO, "", 85, NO_ICON},
      {Kind::HUNT, "FishCandy", 35, 3},
      {Kind::HUNT, "FishDark", 120, 11}}},  // w2_level10
    {{{Kind::TIME, "", 180, NO_ICON},
      {Kind::COMBO, "", 80, NO_ICON},
      {Kind::GAIN, "PearlBonus", 3, 37}}},  // w2_level11
    {{{Kind::HUNT, "FreezeFish", 12, 1},
      {Kind::GAIN, "MusicBonus", 5, 40},
      {Kind::HUNT, "FishDark", 150, 11}}},  // w2_level12
    {{{Kind::COMBO, "", 75, NO_ICON},
      {Kind::HUNT, "FishGold", 140, 0},
      {Kind::GAIN, "StarBonus", 6, 38}}},  // w2_level13
    {{{Kind::TIME, "", 160, NO_ICON},
      {Kind::GAIN, "MusicBonus", 8, 40},
      {Kind::GAIN, "PearlBonus", 3, 37}}},  // w2_level14
    {{{Kind::HUNT, "FishMoon", 75, 5},
      {Kind::TIME, "", 260, NO_ICON},
      {Kind::COMBO, "", 100, NO_ICON}}},  // w2_level15
}};

// Both numbers count from 1 and are not padded: (2, 3) gives "w2_level3", the text of
// LevelUpAssets::W2_LEVEL3.
std::string LevelId(int world, int level) {
    return "w" + std::to_string(world) + "_level" + std::to_string(level);
}

// (1, 10, 3) gives "w1_l10_m3", which must stay equal to the constant W1_L10_M3.
std::string MissionId(int world, int level, int mission) {
    return "w" + std::to_string(world) + "_l" + std::to_string(level) + "_m" +
           std::to_string(mission);
}

// The first level of the first world has score names of its own.
std::string ScoreId(int world, int level, int mission) {
    // Mission 1 gets "score_id1", missions 2 and 3 get "score2" and "score3". No other level
    // yields these, as the general form below has at least two digits.
    if (world == 1 && level == 1) {
        return mission == 1 ? std::string(LevelUpAssets::SCORE_ID)
                            : "score" + std::to_string(mission);
    }
    // World 1, level 2, mission 1 gives "score21"; world 2, level 1, mission 1 gives "score211".
    // The digits run together without a separator, and the names are unique only while levels stay
    // few: a level 21 in the first world would also produce "score211".
    return std::string(world == 1 ? "score" : "score2") + std::to_string(level) +
           std::to_string(mission);
}

// Makes the tracker that matches the design's kind and ties it to the mission and the score. Both
// are taken by reference and stay owned by the caller, which moves them into the level afterwards.
std::unique_ptr<Quest> MakeTracker(const MissionDesign& design, platform::RecordMission& mission,
                                   platform::Score& score) {
    // TIME leaves the switch and is served by the return below it, so the function returns a
    // tracker on every path.
    switch (design.kind) {
        case Kind::HUNT:
            return std::make_unique<HuntQuest>(mission, score, std::string(design.objectClass),
                                               design.icon);
        case Kind::GAIN:
            return std::make_unique<GainQuest>(mission, score, std::string(design.objectClass),
                                               design.icon);
        case Kind::COMBO:
            return std::make_unique<ComboQuest>(mission, score);
        case Kind::TIME:
            break;
    }
    return std::make_unique<TimeQuest>(mission, score);
}

// Makes one world with its levels in table order and records it in LevelUpAssets::worlds. The
// world number counts from 1; any number but 1 would take the second world's identifier.
std::unique_ptr<platform::World> BuildWorld(int world,
                                            const std::shared_ptr<platform::ItemReward>& star) {
    auto built = std::make_unique<platform::World>(
        std::string(world == 1 ? LevelUpAssets::WORLD1 : LevelUpAssets::WORLD2));
    // A plain pointer, good only as long as the tree that takes the returned world is alive.
    LevelUpAssets::worlds[static_cast<std::size_t>(world - 1)] = built.get();
    std::vector<std::unique_ptr<platform::Level>> levels;
    for (int level = 1; level <= LevelUpAssets::LEVELS_PER_WORLD; ++level) {
        auto made = std::make_unique<platform::Level>(LevelId(world, level));
        // Turns the one-based pair into a zero-based row: world 2, level 3 is 1 * 15 + 3 - 1 = 17,
        // the row marked w2_level3.
        const LevelDesign& design = LEVELS[static_cast<std::size_t>(
            (world - 1) * LevelUpAssets::LEVELS_PER_WORLD + level - 1)];
        std::vector<std::unique_ptr<Quest>> trackers;
        for (int m = 1; m <= LevelUpAssets::MISSIONS_PER_LEVEL; ++m) {
            const MissionDesign& mission = design[static_cast<std::size_t>(m - 1)];
            // The same identifier goes to the score and to the record mission, which is how the
            // mission refers to the score its target is measured on.
            const std::string scoreId = ScoreId(world, level, m);
            auto score = std::make_unique<platform::Score>(scoreId);
            auto record = std::make_unique<platform::RecordMission>(
                MissionId(world, level, m), "Mission " + std::to_string(m),
                std::vector<std::shared_ptr<platform::ItemReward>>{star}, scoreId,
                static_cast<double>(mission.target));
            // Must come before the two moves below, which leave record and score null. The objects
            // themselves do not move, so the references given to the tracker still point at the
            // level's own score and mission.
            trackers.push_back(MakeTracker(mission, *record, *score));
            made->AddScore(std::move(score));
            made->AddMission(std::move(record));
        }
        // The key is the level's address, unchanged when the pointer is moved into the list on the
        // next line. Reading it after that move would file the trackers under null.
        App::quests[made.get()] = std::move(trackers);
        levels.push_back(std::move(made));
    }
    // Added in ascending order, since LevelUpStore finds a level by its zero-based position in the
    // world.
    for (auto& level : levels) {
        built->AddInnerWorld(std::move(level));
    }
    return built;
}

}  // namespace

std::array<platform::World*, LevelUpAssets::WORLD_COUNT> LevelUpAssets::worlds{};

std::unique_ptr<platform::World> LevelUpAssets::GetInitWorld() {
    // The keys are addresses of the previous tree's levels, so old entries must go before the new
    // levels are filed.
    App::quests.clear();
    auto root = std::make_unique<platform::World>(std::string(INITIAL_WORLD));
    // One reward object is shared by all 2 * 15 * 3 = 90 missions.
    const auto star = std::make_shared<platform::ItemReward>(
        std::string(STAR_REWARD), "Star Reward", std::string(Assets::STAR_ITEM_ID), 1, true);
    std::unique_ptr<platform::World> world1 = BuildWorld(1, star);
    std::unique_ptr<platform::World> world2 = BuildWorld(2, star);
    // Taken before world2 is moved from; the world stays at the same address inside the root, so
    // the gate can be set through it.
    platform::World& second = *world2;
    root->AddInnerWorld(std::move(world1));
    root->AddInnerWorld(std::move(world2));

    std::vector<std::unique_ptr<platform::Gate>> gates;
    // The first world alone has 15 * 3 = 45 missions paying a star each, so 30 stars can be earned
    // before the second world opens, with 15 missions to spare.
    gates.push_back(std::make_unique<platform::BalanceGate>(
        std::string(BALANCE_GATE_WORLD2), std::string(Assets::STAR_ITEM_ID), WORLD2_STARS));
    gates.push_back(std::make_unique<platform::PurchasableGate>(
        std::string(PURSCHABLE_GATE_WORLD2), std::string(Assets::WORLD2_OPEN_ITEM_ID)));
    // Either gate in the list is enough to open the world. The first world is given no gate here.
    second.SetGate(std::make_unique<platform::GatesListOr>(std::string(GATES_LIST_OR_WORLD2),
                                                           std::move(gates)));
    return root;
}

}  // namespace gillwick
