/*
 * Names and sizes the progression tree and declares the static builder that makes it. The level
 * and mission constants spell out identifiers that the builder composes from numbers, so the two
 * sides must agree letter for letter; nothing checks this at compile time. The counts size the
 * design table and the worlds array, and they bound the world index in LevelUpStore. GetInitWorld
 * has to run before worlds holds anything, and the pointers in it stay good only while the
 * returned tree is alive.
 */
#pragma once

#include <array>
#include <memory>
#include <string_view>

namespace platform {
// Declared only, which is enough for the pointer array and for naming the return type. Code that
// receives the tree and may destroy it needs platform/World.h, because unique_ptr can delete only
// a complete type.
class World;
}

namespace gillwick {

// The game's level design for the progression store: two worlds of fifteen levels, three
// record missions per level with their targets, the star every mission pays, and the gate in
// front of the second world (thirty stars, or the gem purchase of "world2_gate_open"). While
// it builds the tree it also files every level's mission trackers in App::quests.
class LevelUpAssets {
  public:
    // The root that holds the two worlds; it has no levels or missions of its own.
    static constexpr std::string_view INITIAL_WORLD = "initial_world";
    // BuildWorld gives this identifier to world number 1, which is index 0 in worlds and in
    // LevelUpStore.
    static constexpr std::string_view WORLD1 = "world1";
    static constexpr std::string_view WORLD2 = "world2";
    // The gate that asks for WORLD2_STARS of the star item.
    static constexpr std::string_view BALANCE_GATE_WORLD2 = "balance_gate_world2";
    // The gate that opens through the purchase of Assets::WORLD2_OPEN_ITEM_ID.
    static constexpr std::string_view PURSCHABLE_GATE_WORLD2 = "pursch_gate_world2";
    // The list that wraps the two gates above and is the one actually set on the second world.
    static constexpr std::string_view GATES_LIST_OR_WORLD2 = "gates_list_or_world2";
    // The score of the very first mission, w1_l1_m1. Every other score identifier is composed in
    // ScoreId.
    static constexpr std::string_view SCORE_ID = "score_id1";
    // Identifies the single reward object that all missions share, not the star item it pays out.
    static constexpr std::string_view STAR_REWARD = "star_reward";

    // Changing this alone does not add a world: GetInitWorld builds exactly two by name, and a
    // further entry in worlds would stay null.
    static constexpr int WORLD_COUNT = 2;
    // Levels count from 1 in the identifiers and from 0 in LevelUpStore. The design table needs
    // this many rows for each world.
    static constexpr int LEVELS_PER_WORLD = 15;
    // LevelUpStore's states stop at STAR3, so with more missions than three a level would show its
    // full stars before all were completed.
    static constexpr int MISSIONS_PER_LEVEL = 3;
    // Stars that open the second world.
    static constexpr int WORLD2_STARS = 30;

    // These equal LevelId(1, n). Mind the shift against the zero-based lookups: W1_LEVEL3 is the
    // level LevelUpStore returns for world 0, level 2.
    static constexpr std::string_view W1_LEVEL1 = "w1_level1";
    static constexpr std::string_view W1_LEVEL2 = "w1_level2";
    static constexpr std::string_view W1_LEVEL3 = "w1_level3";
    static constexpr std::string_view W1_LEVEL4 = "w1_level4";
    static constexpr std::string_view W1_LEVEL5 = "w1_level5";
    static constexpr std::string_view W1_LEVEL6 = "w1_level6";
    static constexpr std::string_view W1_LEVEL7 = "w1_level7";
    static constexpr std::string_view W1_LEVEL8 = "w1_level8";
    static constexpr std::string_view W1_LEVEL9 = "w1_level9";
    // Numbers are not padded, so sorting the identifiers as text does not give the playing order:
    // "w1_level10" comes before "w1_level2".
    static constexpr std::string_view W1_LEVEL10 = "w1_level10";
    static constexpr std::string_view W1_LEVEL11 = "w1_level11";
    static constexpr std::string_view W1_LEVEL12 = "w1_level12";
    static constexpr std::string_view W1_LEVEL13 = "w1_level13";
    static constexpr std::string_view W1_LEVEL14 = "w1_level14";
    static constexpr std::string_view W1_LEVEL15 = "w1_level15";
    // These equal LevelId(2, n). Numbering starts again at 1, while the design table runs on, so
    // this level is row 15 of it.
    static constexpr std::string_view W2_LEVEL1 = "w2_level1";
    static constexpr std::string_view W2_LEVEL2 = "w2_level2";
    static constexpr std::string_view W2_LEVEL3 = "w2_level3";
    static constexpr std::string_view W2_LEVEL4 = "w2_level4";
    static constexpr std::string_view W2_LEVEL5 = "w2_level5";
    static constexpr std::string_view W2_LEVEL6 = "w2_level6";
    static constexpr std::string_view W2_LEVEL7 = "w2_level7";
    static constexpr std::string_view W2_LEVEL8 = "w2_level8";
    static constexpr std::string_view W2_LEVEL9 = "w2_level9";
    static constexpr std::string_view W2_LEVEL10 = "w2_level10";
    static constexpr std::string_view W2_LEVEL11 = "w2_level11";
    static constexpr std::string_view W2_LEVEL12 = "w2_level12";
    static constexpr std::string_view W2_LEVEL13 = "w2_level13";
    static constexpr std::string_view W2_LEVEL14 = "w2_level14";
    static constexpr std::string_view W2_LEVEL15 = "w2_level15";

    // These equal MissionId(world, level, mission), all counted from 1, with the mission number
    // following the order in the design row: W1_L1_M2 is the combo of 5 in the first row.
    static constexpr std::string_view W1_L1_M1 = "w1_l1_m1";
    static constexpr std::string_view W1_L1_M2 = "w1_l1_m2";
    static constexpr std::string_view W1_L1_M3 = "w1_l1_m3";
    static constexpr std::string_view W1_L2_M1 = "w1_l2_m1";
    static constexpr std::string_view W1_L2_M2 = "w1_l2_m2";
    static constexpr std::string_view W1_L2_M3 = "w1_l2_m3";
    static constexpr std::string_view W1_L3_M1 = "w1_l3_m1";
    static constexpr std::string_view W1_L3_M2 = "w1_l3_m2";
    static constexpr std::string_view W1_L3_M3 = "w1_l3_m3";
    static constexpr std::string_view W1_L4_M1 = "w1_l4_m1";
    static constexpr std::string_view W1_L4_M2 = "w1_l4_m2";
    static constexpr std::string_view W1_L4_M3 = "w1_l4_m3";
    static constexpr std::string_view W1_L5_M1 = "w1_l5_m1";
    static constexpr std::string_view W1_L5_M2 = "w1_l5_m2";
    static constexpr std::string_view W1_L5_M3 = "w1_l5_m3";
    static constexpr std::string_view W1_L6_M1 = "w1_l6_m1";
    static constexpr std::string_view W1_L6_M2 = "w1_l6_m2";
    static constexpr std::string_view W1_L6_M3 = "w1_l6_m3";
    static constexpr std::string_view W1_L7_M1 = "w1_l7_m1";
    static constexpr std::string_view W1_L7_M2 = "w1_l7_m2";
    static constexpr std::string_view W1_L7_M3 = "w1_l7_m3";
    static constexpr std::string_view W1_L8_M1 = "w1_l8_m1";
    static constexpr std::string_view W1_L8_M2 = "w1_l8_m2";
    static constexpr std::string_view W1_L8_M3 = "w1_l8_m3";
    static constexpr std::string_view W1_L9_M1 = "w1_l9_m1";
    static constexpr std::string_view W1_L9_M2 = "w1_l9_m2";
    static constexpr std::string_view W1_L9_M3 = "w1_l9_m3";
    // Two-digit levels keep the same unpadded form, so the level number has to be read up to the
    // next underscore and not as a single character.
    static constexpr std::string_view W1_L10_M1 = "w1_l10_m1";
    static constexpr std::string_view W1_L10_M2 = "w1_l10_m2";
    static constexpr std::string_view W1_L10_M3 = "w1_l10_m3";
    static constexpr std::string_view W1_L11_M1 = "w1_l11_m1";
    static constexpr std::string_view W1_L11_M2 = "w1_l11_m2";
    static constexpr std::string_view W1_L11_M3 = "w1_l11_m3";
    static constexpr std::string_view W1_L12_M1 = "w1_l12_m1";
    static constexpr std::string_view W1_L12_M2 = "w1_l12_m2";
    static constexpr std::string_view W1_L12_M3 = "w1_l12_m3";
    static constexpr std::string_view W1_L13_M1 = "w1_l13_m1";
    static constexpr std::string_view W1_L13_M2 = "w1_l13_m2";
    static constexpr std::string_view W1_L13_M3 = "w1_l13_m3";
    static constexpr std::string_view W1_L14_M1 = "w1_l14_m1";
    static constexpr std::string_view W1_L14_M2 = "w1_l14_m2";
    static constexpr std::string_view W1_L14_M3 = "w1_l14_m3";
    static constexpr std::string_view W1_L15_M1 = "w1_l15_m1";
    static constexpr std::string_view W1_L15_M2 = "w1_l15_m2";
    static constexpr std::string_view W1_L15_M3 = "w1_l15_m3";
    // The second world's missions, from row 15 of the table: W2_L1_M1 is the hunt for 135
    // FishSimple.
    static constexpr std::string_view W2_L1_M1 = "w2_l1_m1";
    static constexpr std::string_view W2_L1_M2 = "w2_l1_m2";
    static constexpr std::string_view W2_L1_M3 = "w2_l1_m3";
    static constexpr std::string_view W2_L2_M1 = "w2_l2_m1";
    static constexpr std::string_view W2_L2_M2 = "w2_l2_m2";
    static constexpr std::string_view W2_L2_M3 = "w2_l2_m3";
    static constexpr std::string_view W2_L3_M1 = "w2_l3_m1";
    static constexpr std::string_view W2_L3_M2 = "w2_l3_m2";
    static constexpr std::string_view W2_L3_M3 = "w2_l3_m3";
    static constexpr std::string_view W2_L4_M1 = "w2_l4_m1";
    static constexpr std::string_view W2_L4_M2 = "w2_l4_m2";
    static constexpr std::string_view W2_L4_M3 = "w2_l4_m3";
    static constexpr std::string_view W2_L5_M1 = "w2_l5_m1";
    static constexpr std::string_view W2_L5_M2 = "w2_l5_m2";
    static constexpr std::string_view W2_L5_M3 = "w2_l5_m3";
    static constexpr std::string_view W2_L6_M1 = "w2_l6_m1";
    static constexpr std::string_view W2_L6_M2 = "w2_l6_m2";
    static constexpr std::string_view W2_L6_M3 = "w2_l6_m3";
    static constexpr std::string_view W2_L7_M1 = "w2_l7_m1";
    static constexpr std::string_view W2_L7_M2 = "w2_l7_m2";
    static constexpr std::string_view W2_L7_M3 = "w2_l7_m3";
    static constexpr std::string_view W2_L8_M1 = "w2_l8_m1";
    static constexpr std::string_view W2_L8_M2 = "w2_l8_m2";
    static constexpr std::string_view W2_L8_M3 = "w2_l8_m3";
    static constexpr std::string_view W2_L9_M1 = "w2_l9_m1";
    static constexpr std::string_view W2_L9_M2 = "w2_l9_m2";
    static constexpr std::string_view W2_L9_M3 = "w2_l9_m3";
    static constexpr std::string_view W2_L10_M1 = "w2_l10_m1";
    static constexpr std::string_view W2_L10_M2 = "w2_l10_m2";
    static constexpr std::string_view W2_L10_M3 = "w2_l10_m3";
    static constexpr std::string_view W2_L11_M1 = "w2_l11_m1";
    static constexpr std::string_view W2_L11_M2 = "w2_l11_m2";
    static constexpr std::string_view W2_L11_M3 = "w2_l11_m3";
    static constexpr std::string_view W2_L12_M1 = "w2_l12_m1";
    static constexpr std::string_view W2_L12_M2 = "w2_l12_m2";
    static constexpr std::string_view W2_L12_M3 = "w2_l12_m3";
    static constexpr std::string_view W2_L13_M1 = "w2_l13_m1";
    static constexpr std::string_view W2_L13_M2 = "w2_l13_m2";
    static constexpr std::string_view W2_L13_M3 = "w2_l13_m3";
    static constexpr std::string_view W2_L14_M1 = "w2_l14_m1";
    static constexpr std::string_view W2_L14_M2 = "w2_l14_m2";
    static constexpr std::string_view W2_L14_M3 = "w2_l14_m3";
    // The last level, row 29: a hunt for 75 FishMoon, 260 seconds of play and a combo of 100.
    static constexpr std::string_view W2_L15_M1 = "w2_l15_m1";
    static constexpr std::string_view W2_L15_M2 = "w2_l15_m2";
    static constexpr std::string_view W2_L15_M3 = "w2_l15_m3";

    // The two worlds of the last tree built, first world first; null before.
    static std::array<platform::World*, WORLD_COUNT> worlds;

    // The class is a scope for constants and static state and has no instances.
    LevelUpAssets() = delete;

    // Builds the tree and returns its root, for the progression store to take. Refills
    // App::quests with the trackers of the new tree's levels.
    static std::unique_ptr<platform::World> GetInitWorld();
};

}  // namespace gillwick
