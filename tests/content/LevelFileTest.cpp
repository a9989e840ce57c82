/*
 * Checks how level files are read and refused, and that the levels shipped with the game are
 * playable. Most tests start from ValidLevel, change a json copy, turn it back into text and
 * compare the messages the reader returns. The authored levels are then loaded from the assets
 * folder and held to what their missions need. The last tests build a complete folder of levels
 * under the temporary directory, damage it, and check what CheckAll reports and in which order.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/LevelFile.h"

namespace {

using gillwick::content::LevelData;
using gillwick::content::LevelFile;
using json = nlohmann::json;

const std::filesystem::path ASSETS{GILLWICK_TEST_ASSETS_DIR};
// Parse is handed the text itself, so this path only appears in front of the messages and need not
// match a file on disk.
constexpr const char* SHOWN_AS = "assets/levels/1-1.json";

// A small level with every section filled in correctly.
json ValidLevel() {
    // Each call parses a fresh copy, so a test may change its own freely. The broken cases address
    // rows by position: 0 is FishSimple, 1 the FreezeFish, 2 the zebra with another look.
    // Reordering the rows, or changing a limit, means changing the expected messages too.
    return json::parse(R"({
      "stage": { "background": "background/world1.svg", "width": 24, "height": 14,
                 "swimWidth": 22, "swimHeight": 12 },
      "fishRules": [
        { "kind": "FishSimple", "level": 0, "limit": [7, 6, 5], "score": 2, "pool": 8 },
        { "kind": "FreezeFish", "level": 1, "limit": [0, 1, 1], "score": 3, "pool": 1,
          "freezeTime": 2 },
        { "kind": "FishZebra", "look": "predator", "level": 3, "limit": [1, 1, 1], "score": 0,
          "pool": 1 }
      ],
      "dangerRules": [ { "kind": "Medusa", "limit": [0, 1, 1], "prob": 30, "pool": 1,
                         "freezeTime": 3 } ],
      "bonuses": { "pool": [ { "kind": "StarBonus", "probability": 10 } ],
                   "afterLevelCoins": 12 },
      "schools": [ { "kind": "FishSchool", "fish": "FishSimple", "members": 5, "pool": 1,
                     "limit": [1, 1, 0] } ],
      "growth": { "nextLevelScore": [16, 24, 36], "levelBonus": 50 },
      "combo": { "comboCD": 4 },
      "powerUps": { "slowdown": { "time": 5, "multiplier": 0.4 } },
      "ability": { "regenLineCD": 9 },
      "tutorial": { "which": "first", "parts": ["MOVE", "EAT"] }
    })");
}

// Without an art folder the picture names in ValidLevel lead to no error, which the test that
// counts exactly three faults depends on.
LevelFile::Result Check(const json& level, const std::filesystem::path& art = {}) {
    return LevelFile::Parse(level.dump(), "1-1", SHOWN_AS, art);
}

// Gives each line its own line break and an empty list an empty string, so comparing the result
// with "" both checks that there are no errors and prints them if there are.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

TEST(LevelFileTest, ReadsEverySectionWithItsDefaults) {
    LevelFile::Result result = Check(ValidLevel(), ASSETS / "art");
    // The level is present only when the text was accepted, so this has to stop the test before
    // the dereference below; the errors say why it failed.
    ASSERT_TRUE(result.level) << Joined(result.errors);
    const LevelData& level = *result.level;
    EXPECT_EQ(level.name, "1-1");
    ASSERT_EQ(level.fishRules.size(), 3u);
    const LevelData::FishRule& simple = level.fishRules[0];
    EXPECT_EQ(simple.kind, "FishSimple");
    EXPECT_EQ(simple.limit, (std::array<int, 3>{7, 6, 5}));
    // Lengths follow the rule level unless given: 0.8 at level 0, 2.2 at level 3.
    EXPECT_FLOAT_EQ(simple.length, 0.8f);
    EXPECT_FLOAT_EQ(level.fishRules[2].length, 2.2f);
    EXPECT_EQ(level.fishRules[2].look, "predator");
    EXPECT_FLOAT_EQ(level.fishRules[1].freezeTime, 2.0f);
    EXPECT_EQ(level.dangerRules.at(0).kind, "Medusa");
    // ValidLevel gives the star bonus no pool, so the 1 is filled in by the reader.
    EXPECT_EQ(level.bonuses.pool.at(0).pool, 1);
    EXPECT_EQ(level.bonuses.afterLevelCoins, 12);
    EXPECT_EQ(level.schools.at(0).members, 5);
    EXPECT_EQ(level.growth.nextLevelScore, (std::array<int, 3>{16, 24, 36}));
    EXPECT_FLOAT_EQ(level.combo.comboCD, 4.0f);
    // Only comboCD stands in the file's combo section; 20 is the default for the field left out.
    EXPECT_EQ(level.combo.countForModifier, 20);
    EXPECT_FLOAT_EQ(level.powerUps.slowdownMultiplier, 0.4f);
    // The slowdown entry sets time and multiplier but no cooldown, so this too is a default:
    // giving part of a section leaves the defaults of the rest in place.
    EXPECT_FLOAT_EQ(level.powerUps.slowdown.cooldown, 20.0f);
    EXPECT_FLOAT_EQ(level.ability.regenLineCD, 9.0f);
    ASSERT_TRUE(level.tutorial);
    EXPECT_EQ(level.tutorial->parts, (std::vector<std::string>{"MOVE", "EAT"}));
}

// One fault and the message it must cause. The name becomes part of the test's name, so it has to
// be unique and made of letters, digits and underscores only.
struct BrokenCase {
    const char* name;
    std::function<void(json&)> breakIt;
    // The whole message, file and field path included.
    std::string error;
    // Text spliced in after breaking, for what a json value cannot hold: it replaces the
    // string "SPLICE" in the file.
    std::string splice = "";
};

// A list nested this deep would overflow the stack of anything that walks it recursively.
std::string DeepList() {
    // The list is made as plain text and joins the file only after the json value has been dumped,
    // because writing out a value nested this deep would itself recurse 100000 times.
    return std::string(100000, '[') + std::string(100000, ']');
}

// Where reading a DeepList in the section stops: at the first list too deep.
std::string TooDeepIn(const std::string& section) {
    std::string path = section;
    // Appends "[0]" 31 times. The file's outer object is depth 1 and the section's own list depth
    // 2, so 31 steps further in is depth 33, the first beyond the 32 allowed.
    for (int list = 1; list < 32; ++list) {
        path += "[0]";
    }
    return path + ": nested more than 32 lists and objects deep";
}

// Adds nothing of its own; it ties the BrokenCase parameter to the test below.
class BrokenLevelTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLevelTest, NamesTheFileTheFieldAndTheValue) {
    json level = ValidLevel();
    GetParam().breakIt(level);
    // The dump has to come before the splice: up to here the level is valid JSON with an ordinary
    // string as its placeholder, and from the splice on it exists only as text.
    std::string text = level.dump();
    if (!GetParam().splice.empty()) {
        // The 8 characters are the six letters of SPLICE and both quotes. Taking the quotes out as
        // well turns "comboCD":"SPLICE" into "comboCD":1e400, a bare number instead of a string.
        text.replace(text.find("\"SPLICE\""), 8, GetParam().splice);
    }
    LevelFile::Result result = LevelFile::Parse(text, "1-1", SHOWN_AS, ASSETS / "art");
    EXPECT_FALSE(result.level);
    ASSERT_FALSE(result.errors.empty());
    // rfind with position 0 tries a match only at the start of the line, so it works as a
    // starts-with test. An expected message may therefore stop early, and the fault may bring
    // other errors along.
    bool found = std::any_of(result.errors.begin(), result.errors.end(),
                             [](const auto& line) { return line.rfind(GetParam().error, 0) == 0; });
    EXPECT_TRUE(found) << "expected a line starting with:\n  " << GetParam().error << "\ngot:\n"
                       << Joined(result.errors);
}

// Opens the expected messages below. Neighbouring string literals are joined before the + is
// applied, so a message split over several lines is still one string.
const std::string AT = std::string(SHOWN_AS) + ": ";

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenLevelTest,
    ::testing::Values(
        BrokenCase{"LimitTooShort",
                   [](json& l) {
                       // Braces around plain numbers make a JSON array. A limit needs three
                       // entries because it is looked up by growth level, 0 to 2.
                       l["fishRules"][2]["limit"] = {1, 1};
                   },
                   AT + "fishRules[2].limit: expected 3 numbers, got 2"},
        BrokenCase{"LimitEntryNegative", [](json& l) { l["fishRules"][0]["limit"][1] = -1; },
                   AT + "fishRules[0].limit[1]: expected a whole number from 0 to 40, got -1"},
        BrokenCase{"UnknownKind", [](json& l) { l["fishRules"][0]["kind"] = "FishGlod"; },
                   AT + "fishRules[0].kind: unknown fish kind \"FishGlod\"; expected one of "
                        "FishSimple, FishSimple2, FishGold"},
        BrokenCase{"LevelOutOfRange", [](json& l) { l["fishRules"][0]["level"] = 5; },
                   AT + "fishRules[0].level: expected a whole number from -1 to 3, got 5"},
        BrokenCase{"ScoreNotANumber", [](json& l) { l["fishRules"][0]["score"] = "two"; },
                   AT + "fishRules[0].score: expected a whole number from 0 to 100, got \"two\""},
        BrokenCase{"ScoreNotWhole", [](json& l) { l["fishRules"][0]["score"] = 2.5; },
                   AT + "fishRules[0].score: expected a whole number from 0 to 100, got 2.5"},
        BrokenCase{"UnknownFieldInKnownSection",
                   [](json& l) { l["fishRules"][1]["colour"] = "red"; },
                   AT + "fishRules[1].colour: unknown field (value \"red\")"},
        BrokenCase{"MissingField", [](json& l) { l["fishRules"][0].erase("pool"); },
                   AT + "fishRules[0].pool: missing"},
        BrokenCase{"MissingSection", [](json& l) { l.erase("growth"); },
                   AT + "growth: missing section"},
        BrokenCase{"PoolSmallerThanLimit", [](json& l) { l["fishRules"][0]["pool"] = 3; },
                   AT + "fishRules[0].pool: must hold at least the largest limit (7), got 3"},
        BrokenCase{"KindListedTwice", [](json& l) { l["fishRules"][2]["kind"] = "FishSimple"; },
                   AT + "fishRules[2].kind: \"FishSimple\" is listed already (fishRules[0])"},
        BrokenCase{"NothingToEatAtLevelOne", [](json& l) { l["fishRules"][0]["limit"][1] = 0; },
                   AT + "fishRules: nothing the player's fish can eat swims at growth level 1"},
        BrokenCase{"FreezeTimeOnAnOrdinaryFish",
                   [](json& l) { l["fishRules"][0]["freezeTime"] = 2; },
                   AT + "fishRules[0].freezeTime: only a FreezeFish freezes, got 2"},
        BrokenCase{"FreezeFishWithoutFreezeTime",
                   [](json& l) { l["fishRules"][1].erase("freezeTime"); },
                   AT + "fishRules[1].freezeTime: missing"},
        BrokenCase{"UnknownLook", [](json& l) { l["fishRules"][2]["look"] = "kraken"; },
                   AT + "fishRules[2].look: no fish pictures are called \"kraken\""},
        BrokenCase{
            "TargetZero", [](json& l) { l["growth"]["nextLevelScore"][1] = 0; },
            AT + "growth.nextLevelScore[1]: expected a whole number from 1 to 100000, got 0"},
        BrokenCase{"StageNarrowerThanTheView", [](json& l) { l["stage"]["width"] = 12; },
                   AT + "stage.width: expected a number from 17.7778 to 200, got 12"},
        BrokenCase{"SwimmingAreaWiderThanTheStage", [](json& l) { l["stage"]["swimWidth"] = 30; },
                   AT + "stage.swimWidth: expected a number from 8 to 24, got 30"},
        // Values each fine on their own that together crowd the stage past its frame rate.
        BrokenCase{"SwimmingAreaAThinStrip", [](json& l) { l["stage"]["swimHeight"] = 0.01; },
                   AT + "stage.swimHeight: expected a number from 4 to 14, got 0.01"},
        BrokenCase{"SchoolMembersOnTopOfEachOther",
                   [](json& l) { l["schools"][0]["spacing"] = 1e-30; },
                   AT + "schools[0].spacing: expected a number from 0.2 to 2, got 1e-30"},
        BrokenCase{"AHundredFishOfAKind",
                   [](json& l) {
                       l["fishRules"][0]["limit"] = {100, 100, 100};
                       // The pool is raised along with the limit, as a pool of 8 under a limit of
                       // 100 would break a second rule.
                       l["fishRules"][0]["pool"] = 100;
                   },
                   AT + "fishRules[0].limit[0]: expected a whole number from 0 to 40, got 100"},
        BrokenCase{"ElevenDangersOfAKind", [](json& l) { l["dangerRules"][0]["limit"][2] = 11; },
                   AT + "dangerRules[0].limit[2]: expected a whole number from 0 to 10, got 11"},
        BrokenCase{"MoreSwimmersThanAStagePlays",
                   [](json& l) {
                       // The total at growth level 0 is 40 FishSimple, 0 FreezeFish, 1 FishZebra,
                       // 0 Medusa and 10 schools of 12, so 40 + 1 + 120 = 161. The pools below are
                       // raised to match the limits, which leaves the sum as the intended fault.
                       l["fishRules"][0]["limit"] = {40, 40, 40};
                       l["fishRules"][0]["pool"] = 40;
                       l["schools"][0]["members"] = 12;
                       l["schools"][0]["limit"] = {10, 10, 10};
                       l["schools"][0]["pool"] = 10;
                   },
                   AT + "up to 161 swimmers at once at growth level 0 (fishRules and dangerRules "
                        "limits, schools limit x members), more than the 150 a stage plays "
                        "smoothly"},
        BrokenCase{"BackgroundNotInTheArt",
                   [](json& l) { l["stage"]["background"] = "background/world9.svg"; },
                   AT + "stage.background: the picture \"background/world9.svg\" in " +
                       (ASSETS / "art").string() + " does not exist"},
        BrokenCase{"BackgroundOutsideTheArt",
                   [](json& l) { l["stage"]["background"] = "../secret.svg"; },
                   AT + "stage.background: expected an .svg picture under assets/art, got "
                        "\"../secret.svg\""},
        BrokenCase{"ComboWindowZero", [](json& l) { l["combo"]["comboCD"] = 0; },
                   AT + "combo.comboCD: expected a number above 0 and up to 600, got 0"},
        BrokenCase{"UnknownDanger", [](json& l) { l["dangerRules"][0]["kind"] = "Kraken"; },
                   AT + "dangerRules[0].kind: unknown danger kind \"Kraken\""},
        BrokenCase{"ProbabilityAboveAHundred",
                   [](json& l) { l["bonuses"]["pool"][0]["probability"] = 120; },
                   AT + "bonuses.pool[0].probability: expected a number from 0 to 100, got 120"},
        BrokenCase{"MusicBonusWithoutItsSchools",
                   [](json& l) { l["bonuses"]["pool"][0]["kind"] = "MusicBonus"; },
                   AT + "bonuses.pool[0].kind: \"MusicBonus\" needs at least 4 music schools "
                        "(FishSchoolMusic), got 0"},
        BrokenCase{"SchoolOfAKindWithoutARule",
                   [](json& l) { l["schools"][0]["fish"] = "FishCock"; },
                   AT + "schools[0].fish: \"FishCock\" has no row in fishRules"},
        BrokenCase{"MusicSchoolWithALimit",
                   [](json& l) { l["schools"][0]["kind"] = "FishSchoolMusic"; },
                   AT + "schools[0].limit: music schools come with the music bonus and have no "
                        "limit, got [1,1,0]"},
        BrokenCase{"UnknownTutorialPart", [](json& l) { l["tutorial"]["parts"][1] = "DANCE"; },
                   AT + "tutorial.parts[1]: unknown tutorial part \"DANCE\""},
        BrokenCase{"EmptyTutorial", [](json& l) { l["tutorial"]["parts"] = json::array(); },
                   AT + "tutorial.parts: a tutorial needs at least one lesson, got []"},
        BrokenCase{"FirstTutorialWithoutTheSwim",
                   [](json& l) { l["tutorial"]["parts"] = {"EAT", "COMBO"}; },
                   AT + "tutorial.parts[0]: the first tutorial starts with \"MOVE\": no fish "
                        "come before the player has swum, got \"EAT\""},
        BrokenCase{"SwimLessonLater",
                   [](json& l) {
                       // Pairs that begin with a string become an object here, while the inner
                       // list of two strings stays an array. The tutorial is "third" because a
                       // "first" one must open with "MOVE" and would be refused for that as well.
                       l["tutorial"] = {{"which", "third"}, {"parts", {"COMBO", "MOVE"}}};
                   },
                   AT + "tutorial.parts[1]: \"MOVE\" can only be the first lesson, got it at "
                        "place 1"},
        BrokenCase{"LessonAfterTheLevelsEnd",
                   [](json& l) { l["tutorial"]["parts"] = {"MOVE", "FINISH_LAST", "COMBO"}; },
                   AT + "tutorial.parts[1]: \"FINISH_LAST\" can only be the last lesson: "
                        "nothing comes after the level's end, got \"COMBO\" after it"},
        BrokenCase{"GoldenLessonWithoutGoldenFish",
                   [](json& l) { l["tutorial"]["parts"] = {"MOVE", "AVOID", "EATBIG"}; },
                   AT + "tutorial.parts[2]: \"EATBIG\" needs a \"FishGold\" row in fishRules"},
        BrokenCase{"GoldenLessonBeforeThePlayerCanEatThem",
                   [](json& l) {
                       // The golden fish gets a row first, since without one "EATBIG" is refused
                       // for the missing row and the order of lessons is not what is tested. Its
                       // pool of 2 covers its largest limit, 2.
                       l["fishRules"].push_back({{"kind", "FishGold"},
                                                 {"level", 2},
                                                 {"limit", {1, 1, 2}},
                                                 {"score", 8},
                                                 {"pool", 2}});
                       // "AVOID" comes after "EATBIG" here, which is the wrong way round for a
                       // fish of rule level 2: the expected message asks for the opposite order.
                       l["tutorial"]["parts"] = {"MOVE", "FINISH", "EATBIG", "AVOID"};
                   },
                   AT + "tutorial.parts[2]: \"EATBIG\" comes before the player can eat the "
                        "golden fish (rule level 2): put it after \"AVOID\""},
        BrokenCase{"PowerUpMultiplierAboveOne",
                   [](json& l) { l["powerUps"]["slowdown"]["multiplier"] = 1.5; },
                   AT + "powerUps.slowdown.multiplier: expected a number above 0 and up to 1, "
                        "got 1.5"},
        BrokenCase{"MisspeltSection",
                   [](json& l) {
                       // The copy must come before the erase, or there would be nothing left to
                       // store under the misspelt name. The json type keeps its keys sorted, so
                       // the quoted value begins with freezeTime rather than kind, and it is cut
                       // to 57 characters and three dots.
                       l["dangerRule"] = l["dangerRules"];
                       l.erase("dangerRules");
                   },
                   AT + "dangerRule: unknown field (value [{\"freezeTime\":3,\"kind\":\"Medusa\","
                        "\"limit\":[0,1,1],\"pool\":1...); did you mean \"dangerRules\"? Known "
                        "fields: stage, "},
        BrokenCase{
            "MisspeltSectionWithADoubledLetter", [](json& l) { l["powerUpss"] = l["powerUps"]; },
            AT + "powerUpss: unknown field (value {\"slowdown\":{\"multiplier\":0.4,\"time\":5}}); "
                 "did you mean \"powerUps\"?"},
        BrokenCase{"SectionNobodyKnows", [](json& l) { l["missionHints"] = "eat"; },
                   AT + "missionHints: unknown field (value \"eat\") Known fields: stage, "},
        BrokenCase{"NumberBeyondADouble", [](json& l) { l["combo"]["comboCD"] = "SPLICE"; },
                   AT + "combo.comboCD: not valid JSON: number overflow parsing '1e400'", "1e400"},
        BrokenCase{"NegativeNumberBeyondADouble",
                   [](json& l) { l["fishRules"][1]["limit"][2] = "SPLICE"; },
                   AT + "fishRules[1].limit[2]: not valid JSON: number overflow parsing '-1e400'",
                   "-1e400"},
        BrokenCase{"DangerRulesNestedTooDeep", [](json& l) { l["dangerRules"] = "SPLICE"; },
                   AT + TooDeepIn("dangerRules"), DeepList()},
        BrokenCase{"UnknownSectionNestedTooDeep", [](json& l) { l["zzz"] = "SPLICE"; },
                   AT + TooDeepIn("zzz"), DeepList()},
        BrokenCase{"SectionOfTheWrongShape", [](json& l) { l["stage"] = {1, 2}; },
                   AT + "stage: expected an object { ... }, got [1,2]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelFileTest, ReportsEveryFaultOfTheFileInOnePass) {
    json level = ValidLevel();
    // The three faults lie in different sections and are of different sorts: 9 is above the
    // highest level 3, -1 is not above 0, and "tall" is no number. The exact count also shows that
    // none of them sets off a further message.
    level["fishRules"][0]["level"] = 9;
    level["combo"]["comboCD"] = -1;
    level["stage"]["height"] = "tall";
    LevelFile::Result result = Check(level);
    EXPECT_EQ(result.errors.size(), 3u) << Joined(result.errors);
}

TEST(LevelFileTest, RejectsTextThatIsNotJson) {
    // The text ends right after the colon, yet the message must still name the field being read.
    // There is one error only: the sections that never came are not listed as missing on top.
    LevelFile::Result result = LevelFile::Parse("{ \"stage\": ", "1-1", SHOWN_AS);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].rfind(AT + "stage: not valid JSON: ", 0), 0u) << result.errors[0];
}

TEST(LevelFileTest, RejectsAFileNotNamedAfterALevelScene) {
    // The content is valid, so the name alone causes the refusal: world 3 is past the last world,
    // 2. The message begins with the path passed as the third argument.
    LevelFile::Result result = LevelFile::Parse(ValidLevel().dump(), "3-1", "levels/3-1.json");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0],
              "levels/3-1.json: not named after a level scene (W-L.json with world 1 to 2 and "
              "level 1 to 15), got \"3-1\"");
}

// The authored levels must hold what the level brief asks of them.
TEST(LevelFileTest, AuthoredLevelsLoadAndHoldWhatTheirMissionsNeed) {
    std::filesystem::path folder = ASSETS / "levels";
    // CheckAll gets only the folder of levels; an empty result means that no level, name or
    // picture in it was faulted.
    EXPECT_EQ(Joined(LevelFile::CheckAll(folder)), "");

    LevelFile::Result first = LevelFile::Load(folder / "1-1.json", ASSETS / "art");
    ASSERT_TRUE(first.level) << Joined(first.errors);
    // Returns a pointer into the level it was given, or null when the kind has no row. The
    // pointers stay usable only while first and second, which own the rows, are alive and
    // unchanged.
    auto rule = [](const LevelData& level, const std::string& kind) {
        auto found = std::find_if(level.fishRules.begin(), level.fishRules.end(),
                                  [&kind](const auto& row) { return row.kind == kind; });
        return found != level.fishRules.end() ? &*found : nullptr;
    };
    const LevelData::FishRule* simple = rule(*first.level, "FishSimple");
    ASSERT_NE(simple, nullptr);
    // A kind can be eaten once the growth level reaches its rule level, so 0 or less makes it food
    // from the start.
    EXPECT_LE(simple->level, 0);
    // Ten FishSimple for the hunt before the bar fills: they stay edible at every level.
    EXPECT_GE(simple->limit[0], 5);
    ASSERT_NE(rule(*first.level, "FishGold"), nullptr);
    EXPECT_EQ(rule(*first.level, "FishGold")->level, 2);
    EXPECT_TRUE(std::any_of(first.level->fishRules.begin(), first.level->fishRules.end(),
                            [](const auto& row) { return row.level == 3; }));

    LevelFile::Result second = LevelFile::Load(folder / "1-2.json", ASSETS / "art");
    ASSERT_TRUE(second.level) << Joined(second.errors);
    const LevelData::FishRule* gold = rule(*second.level, "FishGold");
    ASSERT_NE(gold, nullptr);
    // In this level the golden fish must be food by growth level 1, one level sooner than in 1-1,
    // where its rule level is 2.
    EXPECT_GE(gold->level, 0);
    EXPECT_LE(gold->level, 1);
}

// Levels 1-3 to 1-5 bring in one element each; what their missions feed on must be there.
// The player's fish is 1 unit long and grows by a quarter with each growth level; a kind of
// rule level n must look smaller than the player at growth level n and bigger than it below.
TEST(LevelFileTest, InEveryAuthoredLevelSizeTellsWhatIsEdible) {
    for (const auto& entry : std::filesystem::directory_iterator(ASSETS / "levels")) {
        LevelFile::Result read = LevelFile::Load(entry.path(), ASSETS / "art");
        // The first file that cannot be read ends the whole test, so the files after it in
        // directory order go unchecked until it is mended.
        ASSERT_TRUE(read.level) << entry.path();
        for (const auto& rule : read.level->fishRules) {
            for (int growth = 0; growth <= 2; ++growth) {
                // Gives 1.0, 1.25 and 1.5 for the three growth levels. With the default lengths, a
                // level 0 kind at 0.8 is smaller than each of them and a level 3 kind at 2.2 is
                // larger than each.
                float player = 1.0f + 0.25f * static_cast<float>(growth);
                if (rule.level <= growth) {
                    EXPECT_LT(rule.length, player) << entry.path() << " " << rule.kind;
                } else {
                    EXPECT_GT(rule.length, player) << entry.path() << " " << rule.kind;
                }
            }
        }
    }
}

TEST(LevelFileTest, AuthoredLevelsOfStarsSpeedAndPowerUpsHoldWhatTheirMissionsNeed) {
    // What one level's missions feed on. The lists of food and bonuses are minimums that a level
    // may exceed, while dangers and school must match exactly.
    struct Needs {
        const char* scene;
        // Kinds to hunt or to feed a combo: edible at every growth level.
        std::vector<std::string> food;
        std::vector<std::string> bonuses;
        // The only dangers allowed: a new one comes alone.
        std::vector<std::string> dangers;
        // A school of food that swims in from the side, for a long combo.
        bool school;
    };
    const std::vector<Needs> table{
        {"1-3", {"FishSimple"}, {"StarBonus", "CoinBonus"}, {}, false},
        {"1-4", {"FishSimple"}, {"SpeedBonus"}, {"Medusa"}, true},
        {"1-5",
         {"FishSimple", "FishGold"},
         {"GhostBonus", "GrowthBonus", "TimescaleBonus"},
         {"Medusa"},
         true},
    };
    std::filesystem::path folder = ASSETS / "levels";
    for (const Needs& needs : table) {
        SCOPED_TRACE(needs.scene);
        LevelFile::Result read =
            LevelFile::Load(LevelFile::PathOf(folder, needs.scene), ASSETS / "art");
        ASSERT_TRUE(read.level) << Joined(read.errors);
        const LevelData& level = *read.level;
        for (const std::string& kind : needs.food) {
            auto row = std::find_if(level.fishRules.begin(), level.fishRules.end(),
                                    [&kind](const auto& rule) { return rule.kind == kind; });
            ASSERT_NE(row, level.fishRules.end()) << kind;
            EXPECT_LE(row->level, 0) << kind;
            // Taking the smallest of the three limits means a single zero fails: the food has to
            // swim at every growth level, not just at one.
            EXPECT_GT(*std::min_element(row->limit.begin(), row->limit.end()), 0) << kind;
        }
        for (const std::string& kind : needs.bonuses) {
            // A row with probability 0 does not count, since being listed is not enough for the
            // bonus to turn up.
            EXPECT_TRUE(std::any_of(
                level.bonuses.pool.begin(), level.bonuses.pool.end(),
                [&kind](const auto& bonus) { return bonus.kind == kind && bonus.probability > 0; }))
                << kind;
        }
        std::vector<std::string> dangers;
        for (const LevelData::DangerRule& danger : level.dangerRules) {
            dangers.push_back(danger.kind);
        }
        // Comparing the vectors checks kinds, order and count together, so a second danger fails,
        // and an empty list in the table demands a level without dangers.
        EXPECT_EQ(dangers, needs.dangers);
        // A school counts only if it is a plain FishSchool, its fish is one of the foods above,
        // and its limit is above 0 for at least one growth level. Since the result must equal the
        // table, such a school in 1-3 is a failure.
        bool school = std::any_of(level.schools.begin(), level.schools.end(), [&](const auto& s) {
            return s.kind == "FishSchool" &&
                   std::find(needs.food.begin(), needs.food.end(), s.fish) != needs.food.end() &&
                   *std::max_element(s.limit.begin(), s.limit.end()) > 0;
        });
        EXPECT_EQ(school, needs.school);
        // Something can eat the player's fish at every growth level.
        for (int growth = 0; growth < 3; ++growth) {
            // A hunter needs a rule level above the growth level and a limit above 0 at that same
            // level. A level 3 kind with limit 1, 1, 0 covers growth levels 0 and 1 but leaves 2
            // without a hunter.
            EXPECT_TRUE(std::any_of(level.fishRules.begin(), level.fishRules.end(),
                                    [growth](const auto& rule) {
                                        return rule.level > growth &&
                                               rule.limit[static_cast<std::size_t>(growth)] > 0;
                                    }))
                << "growth level " << growth;
        }
    }
}

// Past the first level something can eat the player's fish at every growth level, and each
// world is played on its own backdrop.
TEST(LevelFileTest, EveryLevelButTheFirstHasAHunterAtEachGrowthLevel) {
    for (const auto& entry : std::filesystem::directory_iterator(ASSETS / "levels")) {
        // stem drops the extension, so 1-4.json becomes 1-4, the scene's name.
        const std::string scene = entry.path().stem().string();
        SCOPED_TRACE(scene);
        LevelFile::Result read = LevelFile::Load(entry.path(), ASSETS / "art");
        ASSERT_TRUE(read.level) << Joined(read.errors);
        const LevelData& level = *read.level;
        // The first character is the world: scene 2-7 must show background/world2.svg. One
        // character is enough while world numbers have a single digit.
        EXPECT_EQ(level.stage.background, "background/world" + scene.substr(0, 1) + ".svg");
        // The skip stands after the checks above, so 1-1 is still loaded and its backdrop
        // compared.
        if (scene == "1-1") {
            continue;
        }
        for (int growth = 0; growth < 3; ++growth) {
            EXPECT_TRUE(std::any_of(level.fishRules.begin(), level.fishRules.end(),
                                    [growth](const auto& rule) {
                                        return rule.level > growth &&
                                               rule.limit[static_cast<std::size_t>(growth)] > 0;
                                    }))
                << "growth level " << growth;
        }
    }
}

// An assets folder of its own: levels/ and, beside it, art/ with the stage's background.
class LevelFolderTest : public ::testing::Test {
  protected:
    // The test's name and the process id make the folder's name its own, so tests running side by
    // side in several processes do not delete each other's files.
    LevelFolderTest()
        : assets(std::filesystem::temp_directory_path() /
                 ("gillwick-levels-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  '-' + std::to_string(getpid()))),
          folder(assets / "levels") {
        std::filesystem::create_directories(folder);
        std::filesystem::create_directories(assets / "art" / "background");
        // This is the one picture in the folder, and the one ValidLevel shows. A level that asks
        // for another background is therefore sure to be faulted.
        std::ofstream(assets / "art" / "background" / "world1.svg") << "<svg/>";
        // A folder the game can start with: every level of both worlds has its file.
        for (int world = 1; world <= LevelFile::WORLDS; ++world) {
            for (int level = 1; level <= LevelFile::LEVELS_PER_WORLD; ++level) {
                Write(LevelFile::SceneName(world, level) + ".json", ValidLevel().dump());
            }
        }
    }
    ~LevelFolderTest() override { std::filesystem::remove_all(assets); }

    void Write(const std::string& name, const std::string& text) {
        // Opening the file this way replaces what it held, which lets a test overwrite one of the
        // 30 levels. The stream is a temporary that closes at the end of the statement, so the
        // text is on disk before CheckAll reads it.
        std::ofstream(folder / name) << text;
    }

    // Has to stay declared before folder: members are initialised in the order of declaration, and
    // folder is computed from assets.
    std::filesystem::path assets;
    std::filesystem::path folder;
};

TEST_F(LevelFolderTest, CheckAllGathersTheErrorsOfEveryFile) {
    json broken = ValidLevel();
    broken["fishRules"][0]["limit"] = {1};
    Write("1-1.json", ValidLevel().dump());
    Write("1-2.json", broken.dump());
    // The content is valid here and the name is the fault. The text file below must be passed over
    // without a message, which the count of two errors shows.
    Write("bonus-level.json", ValidLevel().dump());
    Write("notes.txt", "not a level");
    std::vector<std::string> errors = LevelFile::CheckAll(folder);
    ASSERT_EQ(errors.size(), 2u) << Joined(errors);
    EXPECT_EQ(errors[0],
              (folder / "1-2.json").string() + ": fishRules[0].limit: expected 3 numbers, got 1");
    EXPECT_EQ(errors[1].rfind((folder / "bonus-level.json").string() + ": not named after", 0), 0u);
}

TEST_F(LevelFolderTest, CheckAllLooksForBackgroundsInTheArtBesideTheLevels) {
    json level = ValidLevel();
    // The fixture writes only world1.svg. The error names the art folder next to levels, although
    // CheckAll is told about levels alone.
    level["stage"]["background"] = "background/world2.svg";
    Write("2-1.json", level.dump());
    std::vector<std::string> errors = LevelFile::CheckAll(folder);
    ASSERT_EQ(errors.size(), 1u) << Joined(errors);
    EXPECT_EQ(errors[0], (folder / "2-1.json").string() +
                             ": stage.background: the picture \"background/world2.svg\" in " +
                             (assets / "art").string() + " does not exist");
}

TEST_F(LevelFolderTest, ABackgroundLinkedToItselfIsNamedInEveryLevelThatShowsIt) {
    const std::filesystem::path picture = assets / "art" / "background" / "world1.svg";
    // The picture has to go first, because a link cannot be created under a name that is still
    // taken. Following the new link leads back to itself until the system gives up, an error
    // different from a file that does not exist.
    std::filesystem::remove(picture);
    std::filesystem::create_symlink(picture, picture);
    std::vector<std::string> errors = LevelFile::CheckAll(folder);
    // One error for each of the 2 x 15 levels, as they share the one background.
    ASSERT_EQ(errors.size(), 30u) << Joined(errors);
    EXPECT_EQ(errors[0], (folder / "1-1.json").string() +
                             ": stage.background: the picture \"background/world1.svg\" in " +
                             (assets / "art").string() +
                             " cannot be read: Too many levels of symbolic links");
}

TEST_F(LevelFolderTest, CheckAllNamesTheFileOfEveryMissingLevel) {
    // Proves the untouched folder clean first, so the errors at the end can come only from the
    // changes made in between.
    EXPECT_EQ(Joined(LevelFile::CheckAll(folder)), "");
    std::filesystem::remove(folder / "2-10.json");
    std::filesystem::remove(folder / "1-15.json");
    std::filesystem::remove(folder / "1-3.json");
    // The name is there but belongs to a folder, so the level must be reported as such and not as
    // missing.
    std::filesystem::create_directory(folder / "1-3.json");
    std::filesystem::remove(folder / "1-4.json");
    // Here too the name exists, but as a link to itself that cannot be opened, which calls for a
    // third message.
    std::filesystem::create_symlink(folder / "1-4.json", folder / "1-4.json");
    const std::string missing =
        ": missing; the game has 15 levels in each of its 2 worlds and each needs its file";
    // The whole list is compared, so the order counts too: worlds and levels go by number, with
    // 1-15 after 1-4. Sorted as text, 1-15 would come before 1-3.
    EXPECT_EQ(
        LevelFile::CheckAll(folder),
        (std::vector<std::string>{
            (folder / "1-3.json").string() + ": is a folder, not a file",
            (folder / "1-4.json").string() + ": cannot be read: Too many levels of symbolic links",
            (folder / "1-15.json").string() + missing, (folder / "2-10.json").string() + missing}));
}

TEST_F(LevelFolderTest, CheckAllRefusesAFolderWithoutLevels) {
    // Clears out the 30 levels the fixture wrote and leaves an empty folder. The readme is not a
    // level file, so a single message about the folder is expected instead of 30 about missing
    // levels.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Write("readme.md", "levels go here");
    EXPECT_EQ(LevelFile::CheckAll(folder),
              std::vector<std::string>{folder.string() + ": holds no level file (W-L.json)"});
    // This folder was never created, which has to read differently from one that exists but holds
    // no levels.
    EXPECT_EQ(LevelFile::CheckAll(folder / "missing"),
              std::vector<std::string>{(folder / "missing").string() +
                                       ": the folder of level files is missing"});
}

}  // namespace
