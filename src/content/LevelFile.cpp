/*
 * Turns the JSON text of a level into a LevelData, or into a list of messages naming the place of
 * each mistake. Load reads the file and hands it to Parse, which walks the Sections table, lets
 * each section reader fill its own part of the level, and then runs the checks that span sections.
 * The readers share one ContentReader that gathers the errors, so one pass can report many
 * mistakes. A level is returned only when no error was gathered. CheckAll does this for a whole
 * folder and also reports levels whose file is absent.
 */
#include "content/LevelFile.h"

#include <algorithm>

#include "content/ContentReader.h"
#include "content/FishLook.h"
#include "content/FishTemplates.h"
#include "engine/io/BoundedFile.h"
#include "platform/JsonText.h"

namespace gillwick::content {
namespace {

using json = nlohmann::json;
using Need = ContentReader::Need;
using IntRange = ContentReader::Range<int>;
using FloatRange = ContentReader::Range<float>;

// These names serve three uses: the keys looked up in the file, the start of the paths in error
// messages, and the list of keys allowed at the top of the file.
constexpr std::string_view STAGE = "stage";
constexpr std::string_view FISH_RULES = "fishRules";
constexpr std::string_view DANGER_RULES = "dangerRules";
constexpr std::string_view BONUSES = "bonuses";
constexpr std::string_view SCHOOLS = "schools";
constexpr std::string_view GROWTH = "growth";
constexpr std::string_view COMBO = "combo";
constexpr std::string_view POWER_UPS = "powerUps";
constexpr std::string_view ABILITY = "ability";
constexpr std::string_view TUTORIAL = "tutorial";

// A kind added here passes the reader at once. ReadDangerRules treats "Medusa" apart by its name,
// so a new kind that also needs a freezeTime has to be added to that test.
const std::vector<std::string_view> DANGER_KINDS{"Shark", "Medusa", "Bomb"};
const std::vector<std::string_view> BONUS_KINDS{"CoinBonus",      "DiamondBonus", "PearlBonus",
                                                "StarBonus",      "GhostBonus",   "GrowthBonus",
                                                "TimescaleBonus", "SpeedBonus",   "MusicBonus"};
constexpr std::string_view MUSIC_BONUS = "MusicBonus";
constexpr std::string_view FISH_SCHOOL = "FishSchool";
constexpr std::string_view MUSIC_SCHOOL = "FishSchoolMusic";
const std::vector<std::string_view> SCHOOL_KINDS{FISH_SCHOOL, MUSIC_SCHOOL};
const std::vector<std::string_view> TUTORIALS{"first", "second", "third"};
const std::vector<std::string_view> TUTORIAL_PARTS{"MOVE",  "ABILITY",  "EAT",   "FINISH",
                                                   "AVOID", "EATBIG",   "COMBO", "FINISH_LAST",
                                                   "SCALE", "GROW_LVL2"};
// A music bonus releases four schools, one after another.
constexpr int MUSIC_SCHOOLS_NEEDED = 4;

// LayerTable holds the same bounds for its per-level layers, and LENGTH_BY_LEVEL has one entry for
// each level from -1 to 3. All three have to change together.
constexpr int LOWEST_LEVEL = -1;
constexpr int HIGHEST_LEVEL = 3;
// Fish of a rule level are this long unless their rule says otherwise, from level -1 up. The
// player's fish is 1 unit long at first, 1.25 and 1.5 after growing: at growth level n it is
// longer than the kinds of level n and shorter than those of level n + 1, so size alone tells
// what is edible.
constexpr std::array<float, 5> LENGTH_BY_LEVEL{0.6f, 0.8f, 1.15f, 1.38f, 2.2f};

// Generous caps that still catch a slip of the keyboard.
constexpr int MAX_COUNT = 100;
constexpr float MAX_LENGTH = 8.0f;
constexpr float MAX_SPEED = 20.0f;
constexpr float MAX_SECONDS = 600.0f;
constexpr float MAX_STAGE = 200.0f;
constexpr int MAX_SCHOOL_MEMBERS = 12;
// What a stage can play at full frame rate, about twice the busiest level we ship: every
// swimmer on the stage at once is checked against every one it overlaps, so crowding many
// into a small swimming area costs far more than their number.
constexpr int MAX_FISH_OF_A_KIND = 40;
constexpr int MAX_DANGERS_OF_A_KIND = 10;
constexpr int MAX_SCHOOLS_OF_A_KIND = 10;
// CheckCrowd holds the sum over all kinds against this number. The caps per kind alone would not
// do, as four kinds of 40 fish already make 160.
constexpr int MAX_SWIMMERS = 150;
// The swimming area is at least half the view each way, so the fish have room to spread.
constexpr float MIN_SWIM_WIDTH = 8.0f;
constexpr float MIN_SWIM_HEIGHT = 4.0f;
// Members of a school closer than this sit on top of each other.
constexpr float MIN_SCHOOL_SPACING = 0.2f;
constexpr float MAX_SCHOOL_SPACING = 2.0f;

// Ranges shared by several sections, so that the same sort of value has the same bounds wherever
// it is read. Bounds used by one field stand at the call that reads it.
const IntRange COUNT{0, MAX_COUNT};
const IntRange PERCENT{0, 100};
const FloatRange PERCENT_F{0.0f, 100.0f};
const FloatRange SPEED{0.0f, MAX_SPEED, true};
const FloatRange POSITIVE_SECONDS{0.0f, MAX_SECONDS, true};
const FloatRange SECONDS{0.0f, MAX_SECONDS};

// Taken from the templates and not from a list of its own, so a fish kind with a template can be
// named in fishRules and schools without a change here.
std::vector<std::string_view> EnemyKinds() {
    std::vector<std::string_view> names;
    for (const FishTemplates::Kind& kind : FishTemplates::Kinds()) {
        names.push_back(kind.name);
    }
    return names;
}

std::string Quoted(std::string_view text) {
    std::string quoted(1, '"');
    quoted += text;
    quoted += '"';
    return quoted;
}

// The array has a fixed size of three, so max_element finds an element to point at and the
// dereference holds. {2, 4, 3} gives 4.
int Largest(const std::array<int, 3>& limit) {
    return *std::max_element(limit.begin(), limit.end());
}

// The pool must cover the growth level with the highest limit. A pool of 3 with limits {2, 4, 3}
// is reported, while a pool of 4 is accepted, as equal is enough.
void CheckPool(ContentReader& reader, const std::string& path, int pool,
               const std::array<int, 3>& limit) {
    if (pool < Largest(limit)) {
        reader.Error(ContentReader::Field(path, "pool"), "must hold at least the largest limit (" +
                                                             std::to_string(Largest(limit)) +
                                                             "), got " + std::to_string(pool));
    }
}

// Reports a kind listed a second time; `seen` maps kinds to the path of their first entry.
void CheckUnique(ContentReader& reader, const std::string& path, const std::string& kind,
                 std::map<std::string, std::string>& seen) {
    // Without this, two rows that both lack a kind would be reported as duplicates of each other.
    if (kind.empty()) {
        return;
    }
    // emplace leaves an existing entry alone, so a third row of the same kind is also told the
    // path of the first one, not of the second.
    auto [first, added] = seen.emplace(kind, path);
    if (!added) {
        reader.Error(ContentReader::Field(path, "kind"),
                     Quoted(kind) + " is listed already (" + first->second + ")");
    }
}

// Reads the sizes of the picture before those of the swimming area, because the swimming area's
// upper bounds are taken from them. The art path is examined last, first as text and then, if a
// folder was given, on disk.
void ReadStage(ContentReader& reader, const json& node, LevelData::Stage& stage,
               const std::filesystem::path& artFolder) {
    const std::string path(STAGE);
    if (!reader.IsObject(node, path)) {
        return;
    }
    reader.AllowOnly(node, path,
                     {"background", "width", "height", "swimWidth", "swimHeight", "wallThickness"});
    reader.Text(node, path, "background", stage.background);
    // The camera never shows beyond the background, so it must cover the whole view.
    reader.Float(node, path, "width", stage.width, {LevelData::VIEW_WIDTH, MAX_STAGE});
    reader.Float(node, path, "height", stage.height, {LevelData::VIEW_HEIGHT, MAX_STAGE});
    // The area may be as wide as the picture: a width of 24 allows 8 to 24. The max keeps the
    // upper bound from falling below the lower one if the stage's width is smaller than the
    // minimum.
    reader.Float(node, path, "swimWidth", stage.swimWidth,
                 {MIN_SWIM_WIDTH, std::max(MIN_SWIM_WIDTH, stage.width)});
    reader.Float(node, path, "swimHeight", stage.swimHeight,
                 {MIN_SWIM_HEIGHT, std::max(MIN_SWIM_HEIGHT, stage.height)});
    reader.Float(node, path, "wallThickness", stage.wallThickness, {0.0f, MAX_STAGE, true},
                 Need::OPTIONAL);
    // With no path there is nothing to examine, and an empty one would only bring a second message
    // about its extension.
    if (stage.background.empty()) {
        return;
    }
    std::filesystem::path picture(stage.background);
    std::string field = ContentReader::Field(path, "background");
    // An absolute path has to be refused because joining it to the art folder with / would drop
    // the folder. The search for ".." looks at the whole text, so it also refuses a name such as
    // "reef..old.svg". The extension is compared exactly, so ".SVG" does not pass.
    if (picture.extension() != ".svg" || picture.is_absolute() ||
        stage.background.find("..") != std::string::npos) {
        reader.Error(field,
                     "expected an .svg picture under assets/art, got " + Quoted(stage.background));
        return;
    }
    // An empty folder means the caller has no art at hand, so only the form of the path is
    // checked.
    if (artFolder.empty()) {
        return;
    }
    // The text that Check returns is the end of a sentence: it is put after the picture's name and
    // folder to form the message.
    if (std::optional<std::string> refused =
            engine::BoundedFile::Check(artFolder / picture, engine::BoundedFile::PICTURE_LIMIT)) {
        reader.Error(field, "the picture " + Quoted(stage.background) + " in " +
                                artFolder.string() + " " + *refused);
    }
}

// The order matters in three places: level comes before the default length, kind before the
// freezeTime test, and pool and limit before CheckPool. Optional fields that are absent keep the
// defaults from LevelData.
void ReadFishRule(ContentReader& reader, const json& node, const std::string& path,
                  LevelData::FishRule& rule) {
    if (!reader.IsObject(node, path)) {
        return;
    }
    reader.AllowOnly(node, path,
                     {"kind", "level", "limit", "score", "prob", "pool", "length", "speed", "look",
                      "afterLevelScore", "freezeTime"});
    reader.Choice(node, path, "kind", rule.kind, EnemyKinds(), "fish kind");
    reader.Int(node, path, "level", rule.level, {LOWEST_LEVEL, HIGHEST_LEVEL});
    reader.IntTriple(node, path, "limit", rule.limit, {0, MAX_FISH_OF_A_KIND});
    reader.Int(node, path, "score", rule.score, COUNT);
    reader.Int(node, path, "prob", rule.prob, PERCENT, Need::OPTIONAL);
    reader.Int(node, path, "pool", rule.pool, COUNT);
    // Sets the default for the optional read that follows, so it must stay between the two. The
    // level is shifted to start at 0: level -1 takes entry 0 (0.6) and level 1 takes entry 2
    // (1.15). The index is valid only for levels from -1 to 3.
    rule.length = LENGTH_BY_LEVEL[static_cast<std::size_t>(rule.level - LOWEST_LEVEL)];
    reader.Float(node, path, "length", rule.length, {0.0f, MAX_LENGTH, true}, Need::OPTIONAL);
    reader.Float(node, path, "speed", rule.speed, SPEED, Need::OPTIONAL);
    reader.Int(node, path, "afterLevelScore", rule.afterLevelScore, COUNT, Need::OPTIONAL);
    reader.Text(node, path, "look", rule.look, Need::OPTIONAL);
    // An empty look means the kind's own pictures and needs no lookup.
    if (!rule.look.empty() && FishLook::Find(rule.look) == nullptr) {
        reader.Error(ContentReader::Field(path, "look"),
                     "no fish pictures are called " + Quoted(rule.look));
    }
    const FishTemplates::Kind* kind = FishTemplates::Find(rule.kind);
    bool freezes = kind != nullptr && kind->name == "FreezeFish";
    // freezeTime is demanded of a FreezeFish and refused on every other kind, so a value that
    // would have no effect is reported and not silently dropped. A kind without a template counts
    // as one that does not freeze.
    if (freezes) {
        reader.Float(node, path, "freezeTime", rule.freezeTime, POSITIVE_SECONDS);
    } else if (node.contains("freezeTime")) {
        // Indexing a const json object requires that the key exists, which the contains test above
        // ensures.
        reader.Error(ContentReader::Field(path, "freezeTime"),
                     "only a FreezeFish freezes, got " + ContentReader::Show(node["freezeTime"]));
    }
    CheckPool(reader, path, rule.pool, rule.limit);
}

// The player's fish must find something to eat at every growth level, or the level cannot be
// won.
void CheckFoodAtEveryLevel(ContentReader& reader, const std::vector<LevelData::FishRule>& rules) {
    // Each growth level needs one rule that passes on its own. A level 0 fish with limits {0, 3,
    // 3} feeds growth levels 1 and 2 but not 0, and a level 2 fish counts for growth level 2
    // alone. Kinds whose template type is not Enemy do not count as food.
    for (int growth = 0; growth < 3; ++growth) {
        bool food = std::any_of(rules.begin(), rules.end(), [growth](const auto& rule) {
            const FishTemplates::Kind* kind = FishTemplates::Find(rule.kind);
            return kind != nullptr && kind->type == TypeDefinition::ObjectTypes::Enemy &&
                   rule.level <= growth && rule.limit[static_cast<std::size_t>(growth)] > 0;
        });
        if (!food) {
            reader.Error(FISH_RULES, "nothing the player's fish can eat swims at growth level " +
                                         std::to_string(growth) +
                                         " (a kind at that level or below with a limit above 0)");
        }
    }
}

// Reads the rows one by one, then judges them together. The list must hold at least one row,
// unlike dangerRules and schools, which may be empty.
void ReadFishRules(ContentReader& reader, const json& node,
                   std::vector<LevelData::FishRule>& rules) {
    const std::string path(FISH_RULES);
    if (!node.is_array() || node.empty()) {
        reader.Error(path,
                     "expected a list of at least one fish rule, got " + ContentReader::Show(node));
        return;
    }
    std::map<std::string, std::string> seen;
    // Counted here and not from zero, so a mistake in a section read earlier does not hold back
    // the food check.
    std::size_t errorsBefore = reader.errors().size();
    for (std::size_t i = 0; i < node.size(); ++i) {
        std::string item = ContentReader::Item(path, i);
        // The reference is good for this round only, since the next emplace_back may move the rows
        // to new storage.
        LevelData::FishRule& rule = rules.emplace_back();
        ReadFishRule(reader, node[i], item, rule);
        CheckUnique(reader, item, rule.kind, seen);
    }
    // A row that did not read would only add a second, misleading complaint.
    if (reader.errors().size() == errorsBefore) {
        CheckFoodAtEveryLevel(reader, rules);
    }
}

// Works like the fish rules but with a fixed list of kinds, a required prob and no check for food.
// The list may be empty, and the whole section may be left out.
void ReadDangerRules(ContentReader& reader, const json& node,
                     std::vector<LevelData::DangerRule>& rules) {
    const std::string path(DANGER_RULES);
    if (!node.is_array()) {
        reader.Error(path, "expected a list [ ... ], got " + ContentReader::Show(node));
        return;
    }
    std::map<std::string, std::string> seen;
    for (std::size_t i = 0; i < node.size(); ++i) {
        std::string item = ContentReader::Item(path, i);
        // The row is added before its entry is known to be an object. The default row that a bad
        // entry leaves behind does no harm, because Parse drops the level once an error is
        // reported.
        LevelData::DangerRule& rule = rules.emplace_back();
        if (!reader.IsObject(node[i], item)) {
            continue;
        }
        const json& entry = node[i];
        reader.AllowOnly(
            entry, item,
            {"kind", "limit", "prob", "pool", "speed", "freezeTime", "afterLevelScore"});
        reader.Choice(entry, item, "kind", rule.kind, DANGER_KINDS, "danger kind");
        reader.IntTriple(entry, item, "limit", rule.limit, {0, MAX_DANGERS_OF_A_KIND});
        reader.Int(entry, item, "prob", rule.prob, PERCENT);
        reader.Int(entry, item, "pool", rule.pool, COUNT);
        reader.Float(entry, item, "speed", rule.speed, SPEED, Need::OPTIONAL);
        reader.Int(entry, item, "afterLevelScore", rule.afterLevelScore, COUNT, Need::OPTIONAL);
        // A Medusa must say how long it stuns, and a Shark or Bomb may not give the field at all.
        if (rule.kind == "Medusa") {
            reader.Float(entry, item, "freezeTime", rule.freezeTime, POSITIVE_SECONDS);
        } else if (entry.contains("freezeTime")) {
            reader.Error(ContentReader::Field(item, "freezeTime"),
                         "only a Medusa stuns, got " + ContentReader::Show(entry["freezeTime"]));
        }
        CheckPool(reader, item, rule.pool, rule.limit);
        CheckUnique(reader, item, rule.kind, seen);
    }
}

// Every field here is optional, and a section without a pool still sets the end-of-level coins and
// the speed factor. Each kind may be listed once, so more copies of a bonus come from its pool
// number and not from a second row.
void ReadBonuses(ContentReader& reader, const json& node, LevelData::Bonuses& bonuses) {
    const std::string path(BONUSES);
    if (!reader.IsObject(node, path)) {
        return;
    }
    reader.AllowOnly(node, path, {"pool", "afterLevelCoins", "speedBonus"});
    reader.Int(node, path, "afterLevelCoins", bonuses.afterLevelCoins, COUNT, Need::OPTIONAL);
    reader.Float(node, path, "speedBonus", bonuses.speedBonus, SPEED, Need::OPTIONAL);
    const json* pool = reader.Array(node, path, "pool", Need::OPTIONAL);
    if (pool == nullptr) {
        return;
    }
    std::string poolPath = ContentReader::Field(path, "pool");
    // Kept apart from the maps of the other sections, so duplicates are looked for among the
    // bonuses alone.
    std::map<std::string, std::string> seen;
    for (std::size_t i = 0; i < pool->size(); ++i) {
        std::string item = ContentReader::Item(poolPath, i);
        LevelData::Bonus& bonus = bonuses.pool.emplace_back();
        const json& entry = (*pool)[i];
        if (!reader.IsObject(entry, item)) {
            continue;
        }
        reader.AllowOnly(entry, item,
                         {"kind", "probability", "time", "pool", "speed", "afterLevelScore"});
        reader.Choice(entry, item, "kind", bonus.kind, BONUS_KINDS, "bonus kind");
        reader.Float(entry, item, "probability", bonus.probability, PERCENT_F);
        reader.Int(entry, item, "time", bonus.time, {0, static_cast<int>(MAX_SECONDS)},
                   Need::OPTIONAL);
        reader.Int(entry, item, "pool", bonus.pool, {1, MAX_COUNT}, Need::OPTIONAL);
        reader.Float(entry, item, "speed", bonus.speed, SPEED, Need::OPTIONAL);
        reader.Int(entry, item, "afterLevelScore", bonus.afterLevelScore, COUNT, Need::OPTIONAL);
        CheckUnique(reader, item, bonus.kind, seen);
    }
}

// Rows of the same kind may repeat, so there is no CheckUnique: a level can have several
// formations, even of the same fish. Whether the fish has a rule of its own is left to
// CheckAcrossSections, which sees both sections.
void ReadSchools(ContentReader& reader, const json& node, std::vector<LevelData::School>& schools) {
    const std::string path(SCHOOLS);
    if (!node.is_array()) {
        reader.Error(path, "expected a list [ ... ], got " + ContentReader::Show(node));
        return;
    }
    for (std::size_t i = 0; i < node.size(); ++i) {
        std::string item = ContentReader::Item(path, i);
        LevelData::School& school = schools.emplace_back();
        const json& entry = node[i];
        if (!reader.IsObject(entry, item)) {
            continue;
        }
        reader.AllowOnly(entry, item,
                         {"kind", "fish", "members", "spacing", "bound", "pool", "limit", "speed"});
        reader.Choice(entry, item, "kind", school.kind, SCHOOL_KINDS, "school kind");
        reader.Choice(entry, item, "fish", school.fish, EnemyKinds(), "fish kind");
        reader.Int(entry, item, "members", school.members, {1, MAX_SCHOOL_MEMBERS});
        reader.Float(entry, item, "spacing", school.spacing,
                     {MIN_SCHOOL_SPACING, MAX_SCHOOL_SPACING}, Need::OPTIONAL);
        reader.Float(entry, item, "bound", school.bound, {0.0f, MAX_LENGTH}, Need::OPTIONAL);
        reader.Int(entry, item, "pool", school.pool, {1, MAX_COUNT});
        reader.Float(entry, item, "speed", school.speed, SPEED, Need::OPTIONAL);
        // Only a FishSchool enters by limits, so only there does the pool have to cover them. For
        // a music school the pool is counted later against what the music bonus needs.
        if (school.kind == FISH_SCHOOL) {
            reader.IntTriple(entry, item, "limit", school.limit, {0, MAX_SCHOOLS_OF_A_KIND});
            CheckPool(reader, item, school.pool, school.limit);
        } else if (entry.contains("limit")) {
            reader.Error(ContentReader::Field(item, "limit"),
                         "music schools come with the music bonus and have no limit, got " +
                             ContentReader::Show(entry["limit"]));
        }
    }
}

void ReadGrowth(ContentReader& reader, const json& node, LevelData::Growth& growth) {
    const std::string path(GROWTH);
    if (!reader.IsObject(node, path)) {
        return;
    }
    reader.AllowOnly(node, path, {"nextLevelScore", "levelBonus"});
    // Each growth level needs at least 1 point, so none is complete before the player has eaten.
    reader.IntTriple(node, path, "nextLevelScore", growth.nextLevelScore, {1, 100000});
    reader.Int(node, path, "levelBonus", growth.levelBonus, {0, 100000}, Need::OPTIONAL);
}

void ReadCombo(ContentReader& reader, const json& node, LevelData::Combo& combo) {
    const std::string path(COMBO);
    if (!reader.IsObject(node, path)) {
        return;
    }
    reader.AllowOnly(node, path, {"comboCD", "countForModifier"});
    reader.Float(node, path, "comboCD", combo.comboCD, POSITIVE_SECONDS);
    reader.Int(node, path, "countForModifier", combo.countForModifier, {1, 999}, Need::OPTIONAL);
}

// Reads one power-up, or leaves its defaults in place when the file does not name it. The
// multiplier pointer decides the allowed keys as well: with null, a "multiplier" in the file is
// reported as unknown instead of being ignored.
void ReadPowerUp(ContentReader& reader, const json& parent, const std::string& path,
                 std::string_view key, LevelData::PowerUp& powerUp, float* multiplier) {
    const json* node = reader.Find(parent, path, key, Need::OPTIONAL);
    std::string item = ContentReader::Field(path, key);
    // Find returns null for an absent optional entry, so this test has to come before the
    // dereference.
    if (node == nullptr || !reader.IsObject(*node, item)) {
        return;
    }
    if (multiplier != nullptr) {
        reader.AllowOnly(*node, item, {"time", "cooldown", "multiplier"});
        reader.Float(*node, item, "multiplier", *multiplier, {0.0f, 1.0f, true}, Need::OPTIONAL);
    } else {
        reader.AllowOnly(*node, item, {"time", "cooldown"});
    }
    reader.Float(*node, item, "time", powerUp.time, POSITIVE_SECONDS, Need::OPTIONAL);
    // The cooldown uses SECONDS and not POSITIVE_SECONDS, the range kept for durations that must
    // be above zero.
    reader.Float(*node, item, "cooldown", powerUp.cooldown, SECONDS, Need::OPTIONAL);
}

void ReadPowerUps(ContentReader& reader, const json& node, LevelData::PowerUps& powerUps) {
    const std::string path(POWER_UPS);
    if (!reader.IsObject(node, path)) {
        return;
    }
    reader.AllowOnly(node, path, {"ghost", "growth", "slowdown"});
    ReadPowerUp(reader, node, path, "ghost", powerUps.ghost, nullptr);
    ReadPowerUp(reader, node, path, "growth", powerUps.growth, nullptr);
    // The factor is stored beside the three power-ups and not within PowerUp, as the other two
    // have none, so its address is passed separately.
    ReadPowerUp(reader, node, path, "slowdown", powerUps.slowdown, &powerUps.slowdownMultiplier);
}

void ReadAbility(ContentReader& reader, const json& node, LevelData::Ability& ability) {
    const std::string path(ABILITY);
    if (!reader.IsObject(node, path)) {
        return;
    }
    reader.AllowOnly(node, path, {"fullLineCD", "regenLineCD"});
    reader.Float(node, path, "fullLineCD", ability.fullLineCD, POSITIVE_SECONDS, Need::OPTIONAL);
    reader.Float(node, path, "regenLineCD", ability.regenLineCD, POSITIVE_SECONDS, Need::OPTIONAL);
}

// Lessons that cannot work where they stand would leave play waiting for ever: the first
// tutorial keeps the fish away until the player has swum, and nothing can follow the level's
// end.
void CheckLessonOrder(ContentReader& reader, const std::string& partsPath, const json& parts,
                      const LevelData::Tutorial& read) {
    if (parts.empty()) {
        reader.Error(partsPath, "a tutorial needs at least one lesson, got []");
        return;
    }
    // Unknown lessons were left out of read.parts, so a shorter list means its places no longer
    // match those in the file. Messages about order would then point at the wrong lesson, and the
    // unknown ones are reported already.
    if (read.parts.size() != parts.size()) {
        return;
    }
    // front() is valid here: the file's list is not empty and both lists have the same length.
    if (read.which == "first" && read.parts.front() != "MOVE") {
        reader.Error(ContentReader::Item(partsPath, 0),
                     "the first tutorial starts with \"MOVE\": no fish come before the player "
                     "has swum, got " +
                         Quoted(read.parts.front()));
    }
    // These two rules hold for all three tutorials. For MOVE, FINISH_LAST, EAT the error is put on
    // place 1 and names "EAT" as the lesson that follows the end.
    for (std::size_t i = 0; i < read.parts.size(); ++i) {
        if (read.parts[i] == "MOVE" && i > 0) {
            std::string message = "\"MOVE\" can only be the first lesson, got it at place ";
            message += std::to_string(i);
            reader.Error(ContentReader::Item(partsPath, i), message);
        }
        if (read.parts[i] == "FINISH_LAST" && i + 1 < read.parts.size()) {
            reader.Error(ContentReader::Item(partsPath, i),
                         "\"FINISH_LAST\" can only be the last lesson: nothing comes after the "
                         "level's end, got " +
                             Quoted(read.parts[i + 1]) + " after it");
        }
    }
}

// The optional is filled only once the section proves to be an object, so a level without a
// tutorial keeps it empty, which CheckGoldenLesson relies on.
void ReadTutorial(ContentReader& reader, const json& node,
                  std::optional<LevelData::Tutorial>& tutorial) {
    const std::string path(TUTORIAL);
    if (!reader.IsObject(node, path)) {
        return;
    }
    reader.AllowOnly(node, path, {"which", "parts"});
    tutorial = LevelData::Tutorial();
    LevelData::Tutorial& read = *tutorial;
    reader.Choice(node, path, "which", read.which, TUTORIALS, "tutorial");
    const json* parts = reader.Array(node, path, "parts");
    if (parts == nullptr) {
        return;
    }
    std::string partsPath = ContentReader::Field(path, "parts");
    for (std::size_t i = 0; i < parts->size(); ++i) {
        const json& part = (*parts)[i];
        // The type is tested first because get<std::string>() throws on a value that is not a
        // string. The || stops before it is reached.
        if (!part.is_string() || std::find(TUTORIAL_PARTS.begin(), TUTORIAL_PARTS.end(),
                                           part.get<std::string>()) == TUTORIAL_PARTS.end()) {
            reader.Error(ContentReader::Item(partsPath, i),
                         "unknown tutorial part " + ContentReader::Show(part));
            // Skipping leaves read.parts shorter than the file's list, and CheckLessonOrder takes
            // that as its sign to stop.
            continue;
        }
        read.parts.push_back(part.get<std::string>());
    }
    CheckLessonOrder(reader, partsPath, *parts, read);
}

// The golden-fish lesson holds the growth bar just short of full until a golden fish is eaten,
// so the level needs golden fish, and a lesson before it must have grown the player enough to
// eat them.
void CheckGoldenLesson(ContentReader& reader, const LevelData& level) {
    // Only levels with an "EATBIG" lesson are concerned, and the first such lesson is the one
    // judged. It needs the fish rules as well as the tutorial, which is why it runs after all
    // sections are read.
    if (!level.tutorial) {
        return;
    }
    const auto& parts = level.tutorial->parts;
    auto lesson = std::find(parts.begin(), parts.end(), "EATBIG");
    if (lesson == parts.end()) {
        return;
    }
    const std::string at = ContentReader::Item(ContentReader::Field(TUTORIAL, "parts"),
                                               static_cast<std::size_t>(lesson - parts.begin()));
    auto golden = std::find_if(level.fishRules.begin(), level.fishRules.end(),
                               [](const auto& rule) { return rule.kind == "FishGold"; });
    if (golden == level.fishRules.end()) {
        reader.Error(at, "\"EATBIG\" needs a \"FishGold\" row in fishRules");
        return;
    }
    // The growth level each earlier lesson leaves the player at, at least.
    int grown = 0;
    for (auto before = parts.begin(); before != lesson; ++before) {
        // The maximum keeps a later, smaller lesson from lowering the level. MOVE, FINISH, EATBIG
        // gives 1, which is enough for golden fish of rule level 1 but not of level 2, whereas an
        // AVOID before EATBIG gives 2. Other lessons count as 0.
        grown = std::max(grown, *before == "AVOID" ? 2 : *before == "FINISH" ? 1 : 0);
    }
    if (grown < golden->level) {
        std::string message = "\"EATBIG\" comes before the player can eat the golden fish";
        message += " (rule level " + std::to_string(golden->level) + "): put it after ";
        message += golden->level > 1 ? "\"AVOID\"" : "\"FINISH\" or \"AVOID\"";
        reader.Error(at, message);
    }
}

// Everything that may swim at once at each growth level: fish, dangers and the members of the
// schools that come by their limits (music schools come one after another with their bonus).
void CheckCrowd(ContentReader& reader, const LevelData& level) {
    // Takes the worst case, with every limit filled at the same moment. At one growth level, fish
    // limits adding up to 60, dangers to 5 and one school with limit 2 and 12 members make 60 + 5
    // + 24 = 89. A sum of exactly 150 still passes.
    for (std::size_t growth = 0; growth < 3; ++growth) {
        int swimmers = 0;
        for (const LevelData::FishRule& rule : level.fishRules) {
            swimmers += rule.limit[growth];
        }
        for (const LevelData::DangerRule& rule : level.dangerRules) {
            swimmers += rule.limit[growth];
        }
        for (const LevelData::School& school : level.schools) {
            if (school.kind == FISH_SCHOOL) {
                swimmers += school.limit[growth] * school.members;
            }
        }
        if (swimmers > MAX_SWIMMERS) {
            reader.Error("", "up to " + std::to_string(swimmers) +
                                 " swimmers at once at growth level " + std::to_string(growth) +
                                 " (fishRules and dangerRules limits, schools limit x members), "
                                 "more than the " +
                                 std::to_string(MAX_SWIMMERS) + " a stage plays smoothly");
        }
    }
}

// Checks that need several sections: schools need a rule for their fish, a music bonus its
// four schools, and the stage room for everything at once.
void CheckAcrossSections(ContentReader& reader, const LevelData& level) {
    // Called by Parse only after every section has read without error, so these checks can rely on
    // the values and do not repeat complaints about single fields.
    CheckCrowd(reader, level);
    int musicSchools = 0;
    for (std::size_t i = 0; i < level.schools.size(); ++i) {
        const LevelData::School& school = level.schools[i];
        if (school.kind == MUSIC_SCHOOL) {
            // Pools are added up over the rows, so one row with a pool of 4 serves the music bonus
            // as well as two rows with 2 each.
            musicSchools += school.pool;
        }
        // A school's fish takes its level from the fish rules, so a fish named only in the school
        // would have none.
        bool ruled = std::any_of(level.fishRules.begin(), level.fishRules.end(),
                                 [&school](const auto& rule) { return rule.kind == school.fish; });
        if (!school.fish.empty() && !ruled) {
            reader.Error(ContentReader::Field(ContentReader::Item(SCHOOLS, i), "fish"),
                         Quoted(school.fish) + " has no row in fishRules to give it a level");
        }
    }
    CheckGoldenLesson(reader, level);
    // The bonuses are walked after the schools because the count of music schools is complete only
    // then. A level without a music bonus may have any number of them.
    for (std::size_t i = 0; i < level.bonuses.pool.size(); ++i) {
        if (level.bonuses.pool[i].kind == MUSIC_BONUS && musicSchools < MUSIC_SCHOOLS_NEEDED) {
            reader.Error(ContentReader::Field(
                             ContentReader::Item(ContentReader::Field(BONUSES, "pool"), i), "kind"),
                         "\"MusicBonus\" needs at least 4 music schools (FishSchoolMusic), got " +
                             std::to_string(musicSchools));
        }
    }
}

using SectionReader = void (*)(ContentReader&, const json&, LevelData&,
                               const std::filesystem::path&);

// One row of the table that drives Parse: the key in the file, whether its absence is an error,
// and the function that reads it. All the readers share one signature, so one that has no use for
// the art folder leaves that parameter unnamed.
struct Section {
    std::string_view name;
    bool required;
    SectionReader read;
};

// Built on the first call and reused afterwards. The order of the rows sets the order of the
// messages but not the values, because each reader writes to its own member of the level. A new
// section needs a row here, and Parse then both reads it and allows its name. The lambdas capture
// nothing, which is what lets them convert to plain function pointers.
const std::vector<Section>& Sections() {
    static const std::vector<Section> sections{
        {STAGE, true,
         [](ContentReader& r, const json& n, LevelData& l, const std::filesystem::path& art) {
             ReadStage(r, n, l.stage, art);
         }},
        {FISH_RULES, true,
         [](ContentReader& r, const json& n, LevelData& l, const std::filesystem::path&) {
             ReadFishRules(r, n, l.fishRules);
         }},
        {GROWTH, true,
         [](ContentReader& r, const json& n, LevelData& l, const std::filesystem::path&) {
             ReadGrowth(r, n, l.growth);
         }},
        {COMBO, true,
         [](ContentReader& r, const json& n, LevelData& l, const std::filesystem::path&) {
             ReadCombo(r, n, l.combo);
         }},
        {DANGER_RULES, false,
         [](ContentReader& r, const json& n, LevelData& l, const std::filesystem::path&) {
             ReadDangerRules(r, n, l.dangerRules);
         }},
        {BONUSES, false,
         [](ContentReader& r, const json& n, LevelData& l, const std::filesystem::path&) {
             ReadBonuses(r, n, l.bonuses);
         }},
        {SCHOOLS, false,
         [](ContentReader& r, const json& n, LevelData& l, const std::filesystem::path&) {
             ReadSchools(r, n, l.schools);
         }},
        {POWER_UPS, false,
         [](ContentReader& r, const json& n, LevelData& l, const std::filesystem::path&) {
             ReadPowerUps(r, n, l.powerUps);
         }},
        {ABILITY, false,
         [](ContentReader& r, const json& n, LevelData& l, const std::filesystem::path&) {
             ReadAbility(r, n, l.ability);
         }},
        {TUTORIAL, false,
         [](ContentReader& r, const json& n, LevelData& l, const std::filesystem::path&) {
             ReadTutorial(r, n, l.tutorial);
         }},
    };
    return sections;
}

}  // namespace

// The file's name without its extension becomes the level's name, so "1-1.json" is parsed as
// "1-1". A file that cannot be read gives a single error and no level.
LevelFile::Result LevelFile::Load(const std::filesystem::path& file,
                                  const std::filesystem::path& artFolder) {
    std::string error;
    std::optional<std::string> text =
        engine::BoundedFile::ReadText(file, engine::BoundedFile::TEXT_LIMIT, error);
    if (!text) {
        return {std::nullopt, {file.string() + ": " + error}};
    }
    return Parse(*text, file.stem().string(), file.string(), artFolder);
}

// Returns either a level with no errors or errors with no level, never a half-read level. A wrong
// name is noted and reading goes on, so the mistakes inside the file show up in the same run. Text
// that is not JSON, or whose top is not an object, ends it at once, as there are no sections to
// look for.
LevelFile::Result LevelFile::Parse(std::string_view text, std::string_view name,
                                   const std::string& shownAs,
                                   const std::filesystem::path& artFolder) {
    ContentReader reader(shownAs);
    if (!IsSceneName(name)) {
        reader.Error("", "not named after a level scene (W-L.json with world 1 to " +
                             std::to_string(WORLDS) + " and level 1 to " +
                             std::to_string(LEVELS_PER_WORLD) + "), got " + Quoted(name));
    }
    platform::JsonText::Result parsed = platform::JsonText::Parse(text);
    if (!parsed.value) {
        reader.Error(parsed.path, parsed.error);
        return {std::nullopt, reader.errors()};
    }
    const json& root = *parsed.value;
    if (!reader.IsObject(root, "")) {
        return {std::nullopt, reader.errors()};
    }
    LevelData level;
    level.name = std::string(name);
    for (const Section& section : Sections()) {
        auto found = root.find(section.name);
        if (found == root.end()) {
            // A section that may be left out keeps the defaults of LevelData.
            if (section.required) {
                reader.Error(section.name, "missing section");
            }
            continue;
        }
        section.read(reader, *found, level, artFolder);
    }
    // The allowed names come from the same table that was just read, so the two cannot drift
    // apart. A misspelt section name is reported here, and if it was a required one, its absence
    // has been reported above.
    std::vector<std::string_view> sectionNames;
    for (const Section& section : Sections()) {
        sectionNames.push_back(section.name);
    }
    reader.AllowOnly(root, "", sectionNames);
    if (reader.ok()) {
        CheckAcrossSections(reader, level);
    }
    if (!reader.ok()) {
        return {std::nullopt, reader.errors()};
    }
    return {std::move(level), {}};
}

// Returns every message found, so an empty list means that all files read well and none is absent.
// A folder that is missing, cannot be listed or holds no level file ends the check with one
// message, since going on would only report every level as missing.
std::vector<std::string> LevelFile::CheckAll(const std::filesystem::path& folder) {
    std::error_code failure;
    if (!std::filesystem::is_directory(folder, failure)) {
        return {folder.string() + ": the folder of level files is missing"};
    }
    std::vector<std::filesystem::path> files;
    // Uses the forms that report through the error code instead of throwing. A failure while
    // moving on ends the loop, and the test after it keeps a partly read list from being used.
    for (std::filesystem::directory_iterator entry(folder, failure), end; !failure && entry != end;
         entry.increment(failure)) {
        // Only the extension is looked at here. A file with an odd name is still loaded, so that
        // Parse can report the name instead of the file being passed over.
        if (entry->path().extension() == EXTENSION) {
            files.push_back(entry->path());
        }
    }
    if (failure) {
        return {folder.string() + ": the level files cannot be listed: " + failure.message()};
    }
    if (files.empty()) {
        return {folder.string() + ": holds no level file (W-L.json)"};
    }
    // The order of a directory listing is not specified, so sorting keeps the messages in the same
    // order from run to run.
    std::sort(files.begin(), files.end());
    std::vector<std::string> errors;
    // The art folder is the neighbour of the level folder: assets/levels leads to assets/art. If
    // it is not there, Load gets an empty path and the pictures are not looked up.
    std::filesystem::path art = folder.parent_path() / "art";
    bool hasArt = std::filesystem::is_directory(art, failure);
    for (const std::filesystem::path& file : files) {
        Result result = Load(file, hasArt ? art : "");
        errors.insert(errors.end(), result.errors.begin(), result.errors.end());
    }
    // Every level of both worlds is on the level grid: one without its file could be chosen
    // and never played.
    for (int world = 1; world <= WORLDS; ++world) {
        for (int level = 1; level <= LEVELS_PER_WORLD; ++level) {
            // PathOf joins the same folder with the file name, as the directory iterator does, so
            // the paths can be compared directly without asking the disk again.
            std::filesystem::path file = PathOf(folder, SceneName(world, level));
            if (std::find(files.begin(), files.end(), file) == files.end()) {
                errors.push_back(file.string() + ": missing; the game has " +
                                 std::to_string(LEVELS_PER_WORLD) + " levels in each of its " +
                                 std::to_string(WORLDS) + " worlds and each needs its file");
            }
        }
    }
    return errors;
}

// The one place that forms a scene name. PathOf adds folder and extension to it, and IsSceneName
// compares against it, so file names and accepted names follow from this format.
std::string LevelFile::SceneName(int world, int level) {
    return std::to_string(world) + "-" + std::to_string(level);
}

std::filesystem::path LevelFile::PathOf(const std::filesystem::path& folder,
                                        std::string_view sceneName) {
    return folder / (std::string(sceneName) + std::string(EXTENSION));
}

// Compares against each name the game can form instead of taking the text apart, so other
// spellings such as "01-1" or "1-1a" are refused without rules of their own.
bool LevelFile::IsSceneName(std::string_view name) {
    for (int world = 1; world <= WORLDS; ++world) {
        for (int level = 1; level <= LEVELS_PER_WORLD; ++level) {
            if (name == SceneName(world, level)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace gillwick::content
