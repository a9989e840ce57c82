#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace gillwick::content {

// One level scene's content as assets/levels/W-L.json holds it, after it has been checked
// (LevelFile): every value is in range, every kind is one the game has, and fields the file
// leaves out hold the defaults written here. Lengths are world units, speeds world units per
// second, times seconds of game time.
struct LevelData {
    // The level camera shows 10 units of height at the design aspect of 16:9.
    static constexpr float VIEW_HEIGHT = 10.0f;
    static constexpr float VIEW_WIDTH = VIEW_HEIGHT * 16.0f / 9.0f;

    struct Stage {
        // Art path of the background picture; its extent limits what the camera shows.
        std::string background;
        float width = 24.0f;
        float height = 14.0f;
        // The four walls enclose this rectangle around the origin: the player's fish stays
        // inside it and the enemies turn round in it.
        float swimWidth = 22.0f;
        float swimHeight = 12.0f;
        float wallThickness = 1.0f;
    };

    // A kind of enemy fish of this level.
    struct FishRule {
        // The exact class, e.g. "FishGold".
        std::string kind;
        // -1 to 3: the player's fish eats kinds at or below its growth level.
        int level = 0;
        // Most of this kind on the stage at once, per growth level 0..2 of the player's fish.
        std::array<int, 3> limit{0, 0, 0};
        // Growth points for eating one.
        int score = 0;
        int prob = 0;
        // How many of the kind the pool holds; at least the largest limit.
        int pool = 0;
        // Nose to tail; by default it follows the rule level, so that what eats the player
        // looks bigger than the player's fish.
        float length = 0.0f;
        float speed = 1.0f;
        // Another picture set for the kind (a FishLook name); empty: the kind's own.
        std::string look;
        int afterLevelScore = 5;
        // How long a FreezeFish freezes the fish that eats it.
        float freezeTime = 0.0f;
    };

    // A kind of danger of this level: "Shark", "Medusa" or "Bomb".
    struct DangerRule {
        std::string kind;
        std::array<int, 3> limit{0, 0, 0};
        // Percent chance per roll of entering.
        int prob = 0;
        int pool = 0;
        float speed = 1.1f;
        // How long a Medusa stuns what touches it.
        float freezeTime = 0.0f;
        int afterLevelScore = 5;
    };

    // A kind of bonus the level's pool holds.
    struct Bonus {
        std::string kind;
        // Percent chance per roll of appearing while pooled.
        float probability = 0.0f;
        // Seconds its effect lasts; 0 for an instant one.
        int time = 0;
        int pool = 1;
        float speed = 1.1f;
        // Coins a CoinBonus pays.
        int afterLevelScore = 5;
    };

    struct Bonuses {
        std::vector<Bonus> pool;
        // Coin bonuses kept for the end of the level, when every edible fish and danger on
        // the stage turns into one.
        int afterLevelCoins = 20;
        // What a SpeedBonus multiplies the fish's default speed by.
        float speedBonus = 1.1f;
    };

    // A formation of fish of one kind; "FishSchool" swims in from the side like any enemy,
    // "FishSchoolMusic" is released by the music bonus.
    struct School {
        std::string kind = "FishSchool";
        std::string fish;
        int members = 5;
        // Distance between neighbouring places of the formation.
        float spacing = 0.6f;
        // How far a member may stray from its place.
        float bound = 0.4f;
        int pool = 1;
        // Only for "FishSchool": most on the stage at once per growth level.
        std::array<int, 3> limit{0, 0, 0};
        float speed = 1.0f;
    };

    struct Growth {
        // Points that complete growth level 0, 1 and 2.
        std::array<int, 3> nextLevelScore{0, 0, 0};
        // Coins for finishing the level.
        int levelBonus = 0;
    };

    struct Combo {
        // Seconds a combo waits for the next meal.
        float comboCD = 3.0f;
        int countForModifier = 20;
    };

    struct PowerUp {
        float time = 8.0f;
        float cooldown = 20.0f;
    };

    struct PowerUps {
        PowerUp ghost;
        PowerUp growth;
        PowerUp slowdown{6.0f, 20.0f};
        // What the slow-time power-up multiplies every swimmer's speed by.
        float slowdownMultiplier = 0.5f;
    };

    struct Ability {
        // Seconds a full charge lasts while held, and an empty one takes to refill.
        float fullLineCD = 3.0f;
        float regenLineCD = 10.0f;
    };

    struct Tutorial {
        // "first", "second" or "third": each tutorial runs once in the game's life.
        std::string which = "first";
        // Part kinds in running order ("MOVE", "EAT", ...).
        std::vector<std::string> parts;
    };

    // The scene's name, world and level joined by "-" ("1-1").
    std::string name;
    Stage stage;
    std::vector<FishRule> fishRules;
    std::vector<DangerRule> dangerRules;
    Bonuses bonuses;
    std::vector<School> schools;
    Growth growth;
    Combo combo;
    PowerUps powerUps;
    Ability ability;
    std::optional<Tutorial> tutorial;
};

}  // namespace gillwick::content
