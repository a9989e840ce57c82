/*
 * Turns a LevelData into a wired scene. Nearly every root object is made inactive, a helper gives
 * it its components, and the finished parts are gathered in one struct from which the level
 * controller and its companions are wired. Rules and pools are filled from the same data: a rule
 * row points at a sleeping model, while the pools hold the copies meant for play. The order of
 * calls matters, because later helpers take pointers to what earlier ones made or find it by name,
 * and the last loop wakes the roots in a fixed order.
 */
#include "content/LevelSceneBuilder.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/AbilityFieldTemplate.h"
#include "content/BonusTemplates.h"
#include "content/DangerTemplates.h"
#include "content/FishTemplates.h"
#include "content/LayerTable.h"
#include "content/LevelData.h"
#include "content/SchoolTemplates.h"
#include "content/TutorialTemplates.h"
#include "core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/input/Gestures.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Resources.h"
#include "level/Bonus.h"
#include "level/BonusController.h"
#include "level/CameraMove.h"
#include "level/CameraPunch.h"
#include "level/CameraShake.h"
#include "level/CoinBonus.h"
#include "level/ComboController.h"
#include "level/ControlSelecter.h"
#include "level/ControlsController.h"
#include "level/Danger.h"
#include "level/DangerController.h"
#include "level/FishSchool.h"
#include "level/FreezeFish.h"
#include "level/GameController.h"
#include "level/HungryController.h"
#include "level/HungryRules.h"
#include "level/LevelRules.h"
#include "level/MealBurst.h"
#include "level/Medusa.h"
#include "level/ScoreController.h"
#include "level/SpeedBonus.h"
#include "level/StageCues.h"
#include "level/ThreatMarks.h"
#include "level/TouchCameraConfig.h"
#include "ui/EatBigPart.h"
#include "ui/MenuController.h"
#include "ui/Tutorial.h"
#include "ui/WindowCamera.h"

namespace gillwick::content {
namespace {

using ObjectTypes = TypeDefinition::ObjectTypes;

// Depths: the background far behind everything, the eat effects in front of the fish, the
// score texts in front of the burst they rise from, the camera in front of all.
constexpr float BACKGROUND_Z = 50.0f;
constexpr float EFFECTS_Z = -1.0f;
// The camera sits at -10 and looks towards larger z, so a smaller value here is nearer to the
// viewer: -1.5 lies before the effects at -1.
constexpr float SCORE_TEXTS_Z = -1.5f;
constexpr float CAMERA_Z = -10.0f;
constexpr int BACKGROUND_SORTING = -100;
// The effects share one depth, so their sorting orders stack them: eat pops at 50, scales and
// bubbles at 51, the ring at 52 and threat marks at 53. A new effect has to find its place in this
// ladder.
constexpr int EFFECT_SORTING = 50;
// Idle fish, bonuses and dangers wait this far below the stage's bottom edge.
constexpr float POOL_DEPTH_BELOW_STAGE = 20.0f;

// Made inactive, so that nothing wakes before the whole scene is wired.
engine::GameObject& Asleep(std::string_view name) {
    // The object is switched off before the caller adds any component, so the order of these steps
    // matters. Whoever calls this must also list the object in the wake loop at the end of Build,
    // or it stays inactive.
    engine::GameObject* object = engine::GameObject::Create(std::string(name));
    object->SetActive(false);
    return *object;
}

// The child itself is left active. Under a sleeping root it still does not wake, and it wakes
// together with the root, so only roots need switching on. A child that must stay off is switched
// off by its maker.
engine::GameObject& Child(engine::GameObject& parent, std::string_view name) {
    return *engine::GameObject::Create(std::string(name), &parent.transform());
}

engine::SpriteRenderer& AddBackground(engine::GameObject& root, const LevelData::Stage& stage) {
    root.transform().SetPosition({0.0f, 0.0f, BACKGROUND_Z});
    // On a layer of its own, so that the result windows can leave only the backdrop showing.
    root.SetLayer(LayerTable::ENV);
    auto& picture = root.AddComponent<engine::SpriteRenderer>();
    picture.SetSprite(stage.background);
    // The picture covers the stage's full width and height, which are separate values from the
    // swimming area that the walls enclose.
    picture.size = {stage.width, stage.height};
    picture.sortingOrder = BACKGROUND_SORTING;
    return picture;
}

CameraMove& AddCamera(engine::GameObject& root, engine::SpriteRenderer& background) {
    root.SetTag("MainCamera");
    root.transform().SetPosition({0.0f, 0.0f, CAMERA_Z});
    auto& camera = root.AddComponent<engine::Camera>();
    // An orthographic size is half the visible height, so halving VIEW_HEIGHT makes the view
    // exactly VIEW_HEIGHT world units tall.
    camera.orthographicSize = LevelData::VIEW_HEIGHT * 0.5f;
    // The in-level display has a camera of its own for the interface layer.
    camera.cullingMask &= ~(1u << LayerTable::UI);
    auto& follow = root.AddComponent<CameraMove>();
    follow.back = &background;
    // After the follow, so that a bomb's shake and a meal's punch move the camera on top of
    // where it follows.
    root.AddComponent<CameraShake>().reduceMotion = App::reduceMotion;
    root.AddComponent<CameraPunch>().reduceMotion = App::reduceMotion;
    return follow;
}

// Bubbles rising through the water across the view, ahead of the backdrop and behind the fish;
// for the eye only, drawn from the cosmetic random. They ride with the camera, rising from
// below its view.
void AddStageBubbles(engine::GameObject& camera) {
    constexpr float BUBBLES_Z = 20.0f;
    engine::GameObject& object = Child(camera, StageCues::STAGE_BUBBLES);
    // The position is local to the camera, so the camera's own depth is taken off: 20 - (-10) = 30
    // in front of the camera, which is world depth 20, between the fish near 0 and the backdrop at
    // 50. If CAMERA_Z changes, the bubbles keep their world depth.
    object.transform().SetLocalPosition(
        {0.0f, -LevelData::VIEW_HEIGHT * 0.5f - 0.3f, BUBBLES_Z - CAMERA_Z});
    auto& bubbles = object.AddComponent<engine::ParticleSystem>();
    bubbles.texture = "fx/bubble.svg";
    bubbles.cosmetic = true;
    bubbles.loop = true;
    bubbles.playOnAwake = true;
    bubbles.duration = 4.0f;
    // With lifetimes of 6 to 9 seconds, 3 bubbles a second keep about 22 alive at once; reduced
    // motion halves that to about 11.
    bubbles.emissionRate = App::reduceMotion ? 1.5f : 3.0f;
    bubbles.shapeRadius = LevelData::VIEW_WIDTH * 0.5f;
    bubbles.startLifetime = {6.0f, 9.0f};
    bubbles.startSpeed = {0.9f, 1.5f};
    bubbles.startSize = {0.12f, 0.36f};
    bubbles.startColor = engine::Color{0.85f, 0.95f, 1.0f, 0.7f};
    bubbles.direction = {0.0f, 1.0f};
    bubbles.spreadDegrees = 8.0f;
    bubbles.endAlpha = 0.2f;
    // This gives -99, one step above the backdrop's -100 and still far below the effects.
    bubbles.sortingOrder = BACKGROUND_SORTING + 1;
}

// Borrowed pointers to colliders that live on children of the walls root. AddWalls sets all four,
// and the struct is then copied by value into LevelParts, from where GiveWalls hands the same four
// colliders to each controller.
struct Walls {
    engine::BoxCollider2D* left = nullptr;
    engine::BoxCollider2D* up = nullptr;
    engine::BoxCollider2D* right = nullptr;
    engine::BoxCollider2D* down = nullptr;
};

// `at` is the centre of the wall relative to the root, not a corner, which is why AddWalls shifts
// each wall outwards by half its thickness.
engine::BoxCollider2D& AddWall(engine::GameObject& root, std::string_view name, engine::Vec2 at,
                               engine::Vec2 size) {
    engine::GameObject& wall = Child(root, name);
    wall.transform().SetLocalPosition(engine::Vec3(at));
    auto& collider = wall.AddComponent<engine::BoxCollider2D>();
    collider.size = size;
    return collider;
}

// The walls' inner edges enclose the swimming area around the origin; they touch nothing,
// their bounds are all the level reads.
Walls AddWalls(engine::GameObject& root, const LevelData::Stage& stage) {
    float halfWidth = stage.swimWidth * 0.5f;
    float halfHeight = stage.swimHeight * 0.5f;
    float thick = stage.wallThickness;
    // The walls are longer than the area by one thickness at both ends, so that they overlap in
    // the corners. With swimWidth 20 and wallThickness 1, across is 22, and the left wall is
    // centred at -10.5, reaching from -11 to its inner edge at -10.
    float across = stage.swimWidth + 2.0f * thick;
    float along = stage.swimHeight + 2.0f * thick;
    Walls walls;
    walls.left = &AddWall(root, "LeftWall", {-halfWidth - thick * 0.5f, 0.0f}, {thick, along});
    walls.right = &AddWall(root, "RightWall", {halfWidth + thick * 0.5f, 0.0f}, {thick, along});
    walls.up = &AddWall(root, "UpWall", {0.0f, halfHeight + thick * 0.5f}, {across, thick});
    walls.down = &AddWall(root, "DownWall", {0.0f, -halfHeight - thick * 0.5f}, {across, thick});
    return walls;
}

void AddEatEffects(engine::GameObject& root) {
    root.transform().SetPosition({0.0f, 0.0f, EFFECTS_Z});
    for (int i = 0; i < LevelSceneBuilder::EAT_EFFECTS; ++i) {
        auto& pop =
            Child(root, "Comics" + std::to_string(i)).AddComponent<engine::ParticleSystem>();
        pop.texture = "fx/eat_burst.svg";
        pop.duration = 0.45f;
        pop.emissionRate = 0.0f;
        // With a rate of zero and one burst of a single particle at time 0, each play shows
        // exactly one picture. It stands still, since its speed is 0, and grows from 0.9 to 0.9 *
        // 1.5 = 1.35 over its 0.4 seconds, which fit inside the 0.45 second duration.
        pop.bursts = {{0.0f, 1}};
        pop.startLifetime = {0.4f, 0.4f};
        pop.startSpeed = {0.0f, 0.0f};
        pop.startSize = {0.9f, 0.9f};
        pop.endSizeFactor = 1.5f;
        pop.sortingOrder = EFFECT_SORTING;
    }
}

// The colours each fish sheds as scales when it is eaten, by its body picture: the main colour
// of its skin first, then its belly, fins or marks.
std::map<std::string, std::vector<engine::Color>, std::less<>> MealPalettes() {
    using C = engine::Color;
    // The keys must match the body picture paths exactly, and a newly added fish picture needs an
    // entry of its own here to have colours. The transparent std::less<> lets the map be searched
    // with a string_view without building a std::string first.
    return {
        {"fish/fishsimple_body.svg", {C{0.36f, 0.76f, 0.32f, 1}, C{0.98f, 0.86f, 0.3f, 1}}},
        {"fish/fishsimple2_body.svg", {C{0.62f, 0.42f, 0.86f, 1}, C{0.96f, 0.56f, 0.8f, 1}}},
        {"fish/fishgold_body.svg", {C{1.0f, 0.8f, 0.2f, 1}, C{1.0f, 0.95f, 0.6f, 1}}},
        {"fish/fishcock_body.svg", {C{0.96f, 0.42f, 0.7f, 1}, C{0.62f, 0.36f, 0.9f, 1}}},
        {"fish/fishcandy_body.svg", {C{1.0f, 0.56f, 0.76f, 1}, C{1.0f, 1.0f, 1.0f, 1}}},
        {"fish/fishscalar_body.svg", {C{0.86f, 0.89f, 0.93f, 1}, C{0.32f, 0.34f, 0.4f, 1}}},
        {"fish/fishdark_body.svg", {C{0.3f, 0.3f, 0.62f, 1}, C{0.55f, 0.95f, 1.0f, 1}}},
        {"fish/fishzebra_body.svg", {C{0.98f, 0.78f, 0.3f, 1}, C{0.14f, 0.2f, 0.42f, 1}}},
        {"fish/fishmoon_body.svg", {C{0.84f, 0.87f, 0.98f, 1}, C{1.0f, 0.96f, 0.7f, 1}}},
        {"fish/freezefish_body.svg", {C{0.6f, 0.88f, 1.0f, 1}, C{1.0f, 1.0f, 1.0f, 1}}},
        {"fish/predator_body.svg", {C{0.34f, 0.56f, 0.3f, 1}, C{0.88f, 0.26f, 0.22f, 1}}},
    };
}

// Holds what scales and bubbles have in common; AddMealBurst adds what differs. The rate is zero
// and no burst is set, so the system has no emission of its own configured here. The returned
// reference belongs to the new child object.
engine::ParticleSystem& AddMealParticles(engine::GameObject& root, const std::string& name,
                                         const char* art) {
    auto& burst = Child(root, name).AddComponent<engine::ParticleSystem>();
    burst.texture = art;
    burst.cosmetic = true;
    burst.duration = 0.1f;
    burst.emissionRate = 0.0f;
    burst.sortingOrder = EFFECT_SORTING + 1;
    return burst;
}

// Pairs of scale and bubble bursts for meals close together, and the ring of a level up.
void AddMealBurst(engine::GameObject& root, CameraPunch* punch) {
    constexpr int PAIRS = 4;
    root.transform().SetPosition({0.0f, 0.0f, EFFECTS_Z});
    auto& burst = root.AddComponent<MealBurst>();
    // The punch sits on the camera object, so Build has to set up the camera before it calls this.
    burst.punch = punch;
    burst.reduceMotion = App::reduceMotion;
    burst.palettes = MealPalettes();
    for (int i = 0; i < PAIRS; ++i) {
        engine::ParticleSystem& scales =
            AddMealParticles(root, "Scales" + std::to_string(i), "fx/scale.svg");
        scales.startLifetime = {0.45f, 0.75f};
        scales.startSize = {0.16f, 0.28f};
        scales.startRotation = {0.0f, 360.0f};
        scales.endSizeFactor = 0.5f;
        // Scales are pulled down and bubbles, with the opposite sign below, are pushed up, so the
        // two halves of a burst drift apart.
        scales.gravity = {0.0f, -3.0f};
        scales.shapeRadius = 0.15f;
        engine::ParticleSystem& bubbles =
            AddMealParticles(root, "Bubbles" + std::to_string(i), "fx/bubble.svg");
        bubbles.startLifetime = {0.6f, 1.0f};
        bubbles.startSpeed = {0.6f, 1.6f};
        bubbles.startSize = {0.14f, 0.32f};
        bubbles.gravity = {0.0f, 1.6f};
        bubbles.shapeRadius = 0.3f;
        bubbles.endAlpha = 0.2f;
        // Both lists grow by one in the same round, so index i in scales and index i in bubbles
        // name the same pair. Adding to one list alone would break that match.
        burst.scales.push_back(&scales);
        burst.bubbles.push_back(&bubbles);
    }
    engine::GameObject& ring = Child(root, "Ring");
    auto& picture = ring.AddComponent<engine::SpriteRenderer>();
    picture.SetSprite("fx/ring.svg");
    picture.size = {1.6f, 1.6f};
    picture.sortingOrder = EFFECT_SORTING + 2;
    // Only the renderer is switched off, not the object. Waking the root would otherwise show the
    // ring at once; this way it stays hidden until its renderer is enabled.
    picture.SetEnabled(false);
    burst.ring = &picture;
}

void AddThreatMarks(engine::GameObject& root, GameController* game) {
    constexpr int MARKS = 4;
    constexpr float MARK_SIZE = 0.55f;
    root.transform().SetPosition({0.0f, 0.0f, EFFECTS_Z});
    auto& threats = root.AddComponent<ThreatMarks>();
    threats.gc = game;
    // The renderers are made once, up front, and handed over in a list, so ThreatMarks starts with
    // four marks to place. Each begins with its renderer disabled, for the same reason as the ring
    // of a meal burst.
    for (int i = 0; i < MARKS; ++i) {
        auto& mark = Child(root, "Mark" + std::to_string(i)).AddComponent<engine::SpriteRenderer>();
        mark.SetSprite("fx/threat.svg");
        mark.size = {MARK_SIZE, MARK_SIZE};
        mark.sortingOrder = EFFECT_SORTING + 3;
        mark.SetEnabled(false);
        threats.marks.push_back(&mark);
    }
}

// A fish of the rule's kind made from its template, sized and paced as the rule says.
Fish* MakeFish(const LevelData::FishRule& rule, engine::Transform& parent) {
    std::string path = FishTemplates::RegisterLook(rule.kind, rule.look);
    engine::GameObject* object =
        engine::Object::Instantiate(engine::Resources::Load(path), &parent);
    // A failed instantiation and an object without a Fish both end as null here, so one check
    // covers both. The caller gets null and the log names the template path.
    Fish* fish = object != nullptr ? object->GetComponent<Fish>() : nullptr;
    if (fish == nullptr) {
        engine::Log::Error("Level: the template '" + path + "' makes no fish");
        return nullptr;
    }
    // Fish are named by kind rather than by look, so the model in a rule row and the pooled copies
    // made from the same rule carry the same name.
    object->SetName(rule.kind);
    // The template's length stands for scale 1. A rule length one and a half times ENEMY_LENGTH
    // gives 1.5, applied equally to x and y so the picture keeps its proportions, while z stays 1.
    float scale = rule.length / FishTemplates::ENEMY_LENGTH;
    object->transform().SetLocalScale({scale, scale, 1.0f});
    fish->baseSpeed = rule.speed;
    fish->speed = rule.speed;
    fish->afterLevelScore = rule.afterLevelScore;
    // The cast gives null for any other fish, so the rule's freezeTime is used only where there is
    // a field for it.
    if (auto* freezer = dynamic_cast<FreezeFish*>(fish)) {
        freezer->freezeTime = rule.freezeTime;
    }
    // The rules place the layers of plain enemies when the level starts; debuff fish keep the
    // ones they are made with.
    const TypeDefinition* tag = object->GetComponent<TypeDefinition>();
    if (tag != nullptr && tag->typeOfThisObject == ObjectTypes::EnemyWithDebuff) {
        fish->SetLayer(rule.level);
    }
    return fish;
}

// One row per kind, governed through a fish of that kind that never swims.
void AddFishRules(engine::GameObject& root, LevelRules& rules, const LevelData& level) {
    engine::GameObject& kinds = Child(root, "Kinds");
    // The rules root is woken at the end of Build, but this child's own inactive state remains,
    // which keeps the model fish below it asleep. AddSchoolRules finds the object by its name, so
    // the two must be renamed together.
    kinds.SetActive(false);
    for (const LevelData::FishRule& rule : level.fishRules) {
        LevelRule& row = rules.rules.emplace_back();
        // When the template makes no fish, ruleObject is null but the row is still added, so the
        // rows stay in step with level.fishRules. The reference `row` holds only until the next
        // emplace_back, which may move the rows.
        row.ruleObject = MakeFish(rule, kinds.transform());
        row.level = rule.level;
        row.limit.assign(rule.limit.begin(), rule.limit.end());
        row.prob = rule.prob;
        row.score = rule.score;
    }
}

// Where idle things wait: far below the stage, out of every camera's sight.
engine::Vec3 ParkingPlace(const LevelData& level) {
    // For a stage 20 units high this is -(10 + 20) = -30, which is 20 below the bottom edge at
    // -10. The fish, bonus, music and danger pools all use it.
    return {0.0f, -(level.stage.height * 0.5f + POOL_DEPTH_BELOW_STAGE), 0.0f};
}

// Finds the first rule with the given kind, so of two rules with the same kind the later one is
// ignored. The pointer leads into level.fishRules and is valid only while that list is unchanged;
// null means that the level has no such rule.
const LevelData::FishRule* RuleOf(const LevelData& level, const std::string& kind) {
    auto found = std::find_if(level.fishRules.begin(), level.fishRules.end(),
                              [&kind](const auto& rule) { return rule.kind == kind; });
    return found != level.fishRules.end() ? &*found : nullptr;
}

// A school made from its template, its members sized by their kind's rule.
FishSchool* MakeSchool(const LevelData& level, const LevelData::School& data,
                       engine::Transform& parent) {
    std::string path = SchoolTemplates::Register(data);
    engine::GameObject* object =
        engine::Object::Instantiate(engine::Resources::Load(path), &parent);
    FishSchool* school = object != nullptr ? object->GetComponent<FishSchool>() : nullptr;
    if (school == nullptr) {
        engine::Log::Error("Level: the template '" + path + "' makes no school");
        return nullptr;
    }
    object->SetName(data.kind);
    // Without a rule for the member fish, the members keep the size and score of the template, and
    // the school is still returned.
    if (const LevelData::FishRule* rule = RuleOf(level, data.fish)) {
        // The parent is inactive and nothing has woken yet, so this relies on the fishes list
        // being filled by instantiation itself.
        for (Fish* member : school->fishes) {
            member->transform()->SetLocalScale({rule->length, rule->length, 1.0f});
            member->afterLevelScore = rule->afterLevelScore;
        }
    }
    return school;
}

// This kind splits the schools in two. Schools of this kind get no rule row and no place in the
// fish pool; FillBonusPools puts them into the music pool instead. All other kinds take the
// opposite path, so the three loops that test for it must agree.
constexpr std::string_view MUSIC_SCHOOL = "FishSchoolMusic";

// Schools that swim in from the side are governed by a row of their own, after the fish.
void AddSchoolRules(engine::GameObject& root, LevelRules& rules, const LevelData& level) {
    // AddFishRules must have run on the same root before, since it creates this child; the result
    // of Find is used without a null check.
    engine::GameObject& kinds = *root.transform().Find("Kinds")->gameObject();
    for (const LevelData::School& data : level.schools) {
        if (data.kind == MUSIC_SCHOOL) {
            continue;
        }
        const LevelData::FishRule* fish = RuleOf(level, data.fish);
        LevelRule& row = rules.rules.emplace_back();
        row.ruleObject = MakeSchool(level, data, kinds.transform());
        // The school takes the level of its member fish; 0 stands in when the level has no rule
        // for that kind. The row's prob and score are not set here and keep their defaults.
        row.level = fish != nullptr ? fish->level : 0;
        row.limit.assign(data.limit.begin(), data.limit.end());
    }
}

// Makes the copies that are put into play, with the same helpers and settings as the models in the
// rule rows. A rule with a pool of 5 therefore makes six fish in all, five here and one model.
// Failed copies are logged by the helper and simply leave the pool smaller.
void FillFishPool(engine::GameObject& pool, const LevelData& level) {
    pool.transform().SetPosition(ParkingPlace(level));
    for (const LevelData::FishRule& rule : level.fishRules) {
        for (int i = 0; i < rule.pool; ++i) {
            MakeFish(rule, pool.transform());
        }
    }
    for (const LevelData::School& data : level.schools) {
        // The kind test sits in the loop condition, so a music school makes no rounds at all, just
        // like a pool of 0.
        for (int i = 0; data.kind != MUSIC_SCHOOL && i < data.pool; ++i) {
            MakeSchool(level, data, pool.transform());
        }
    }
}

// Makes a bonus with nothing but its template's settings; the callers add what the level data
// says. On failure it logs and returns null, so each caller must check before using the result.
Bonus* MakeBonus(std::string_view kind, engine::Transform& parent) {
    std::string path = BonusTemplates::PathOf(kind);
    engine::GameObject* object =
        engine::Object::Instantiate(engine::Resources::Load(path), &parent);
    Bonus* bonus = object != nullptr ? object->GetComponent<Bonus>() : nullptr;
    if (bonus == nullptr) {
        engine::Log::Error("Level: the template '" + path + "' makes no bonus");
    }
    return bonus;
}

// The pools of the bonus spawner, all parked out of sight.
struct BonusPools {
    // Build fills this struct by position. The first four members have the same type, so changing
    // their order would mix up the pools without any error from the compiler.
    engine::GameObject* random = nullptr;
    engine::GameObject* afterLevel = nullptr;
    engine::GameObject* onStage = nullptr;
    engine::GameObject* music = nullptr;
    // Null when the level has no bonus at all.
    Bonus* sample = nullptr;
};

void FillBonusPools(BonusPools& pools, const LevelData& level) {
    // The root for bonuses on stage is left out, since it is not a place for idle things.
    for (engine::GameObject* pool : {pools.random, pools.afterLevel, pools.music}) {
        pool->transform().SetPosition(ParkingPlace(level));
    }
    for (const LevelData::Bonus& data : level.bonuses.pool) {
        for (int i = 0; i < data.pool; ++i) {
            Bonus* bonus = MakeBonus(data.kind, pools.random->transform());
            if (bonus == nullptr) {
                continue;
            }
            bonus->probability = data.probability;
            bonus->time = data.time;
            bonus->baseSpeed = data.speed;
            bonus->speed = data.speed;
            bonus->afterLevelScore = data.afterLevelScore;
            if (auto* faster = dynamic_cast<SpeedBonus*>(bonus)) {
                faster->bonusSpeed = level.bonuses.speedBonus;
            }
            // Keeps the first bonus that was made and ignores later ones. With an empty pool list
            // and three coins after the level, the first coin becomes the sample.
            // AddBonusController takes a null sample to mean that the level needs no bonus
            // controller.
            pools.sample = pools.sample != nullptr ? pools.sample : bonus;
        }
    }
    for (int i = 0; i < level.bonuses.afterLevelCoins; ++i) {
        // These coins get no speed, time or probability from the level data and keep what the
        // template gives them. A failed coin is null and leaves the sample as it was.
        Bonus* coin = MakeBonus("CoinBonus", pools.afterLevel->transform());
        pools.sample = pools.sample != nullptr ? pools.sample : coin;
    }
    for (const LevelData::School& data : level.schools) {
        // The reverse of the test in FillFishPool: only music schools make rounds here. They do
        // not count towards the sample.
        for (int i = 0; data.kind == MUSIC_SCHOOL && i < data.pool; ++i) {
            MakeSchool(level, data, pools.music->transform());
        }
    }
}

// Used both for the models in the rule rows and for the pooled copies, so the two always share
// speeds and score. Unlike a fish, a danger keeps the size and name its template gives it. Only a
// Medusa takes the freezeTime.
Danger* MakeDanger(const LevelData::DangerRule& rule, engine::Transform& parent) {
    std::string path = DangerTemplates::PathOf(rule.kind);
    engine::GameObject* object =
        engine::Object::Instantiate(engine::Resources::Load(path), &parent);
    Danger* danger = object != nullptr ? object->GetComponent<Danger>() : nullptr;
    if (danger == nullptr) {
        engine::Log::Error("Level: the template '" + path + "' makes no danger");
        return nullptr;
    }
    danger->baseSpeed = rule.speed;
    danger->speed = rule.speed;
    danger->afterLevelScore = rule.afterLevelScore;
    if (auto* jellyfish = dynamic_cast<Medusa*>(danger)) {
        jellyfish->freezeTime = rule.freezeTime;
    }
    return danger;
}

// One row per danger kind, governed through a danger of that kind that never enters.
void AddDangers(engine::GameObject& rulesRoot, LevelRules& rules, engine::GameObject& pool,
                const LevelData& level) {
    // The same arrangement as for the fish: this object stays inactive when its root wakes, so the
    // models below it do not wake. It is a separate object with the same name, under the danger
    // rules root.
    engine::GameObject& kinds = Child(rulesRoot, "Kinds");
    kinds.SetActive(false);
    pool.transform().SetPosition(ParkingPlace(level));
    for (const LevelData::DangerRule& rule : level.dangerRules) {
        LevelRule& row = rules.rules.emplace_back();
        row.ruleObject = MakeDanger(rule, kinds.transform());
        // The row's level and score are not set for dangers and keep their defaults. The row is
        // added even if the model could not be made, so the list is empty only when the level has
        // no danger rules, which is what AddDangerController tests.
        row.limit.assign(rule.limit.begin(), rule.limit.end());
        row.prob = rule.prob;
        for (int i = 0; i < rule.pool; ++i) {
            MakeDanger(rule, pool.transform());
        }
    }
}

// The stick is the hint object of the stick scheme: it shows only when the player steers
// with it.
ControlsController& AddControls(engine::GameObject& root, engine::GameObject& hints) {
    engine::Gestures& gestures = engine::Gestures::Current();
    // The gesture service outlives scenes; each level starts from its own setting.
    gestures.SetTwoFingerEnabled(true);
    engine::GameObject& stick = Child(hints, LevelSceneBuilder::JOYSTICK);
    // Switched off on its own account, so waking the controls root does not reveal it.
    // ControlSelecter gets the object itself below and can therefore switch it.
    stick.SetActive(false);
    auto& joystick = stick.AddComponent<engine::VirtualJoystick>();
    auto& selecter = hints.AddComponent<ControlSelecter>();
    selecter.touch = &stick;

    auto& controls = root.AddComponent<ControlsController>();
    // Both input sources are wired whatever scheme the player uses. The joystick component can be
    // referenced here although its object is inactive.
    controls.joy = &joystick;
    controls.touch = &gestures;
    root.AddComponent<TouchCameraConfig>().easy = &gestures;
    return controls;
}

// What the level controller is handed by the scene.
struct LevelParts {
    // All pointers are borrowed; the scene objects own what they point to. Build sets each of them
    // before it calls AddLevelController, which uses most of them without a null check.
    LevelRules* rules = nullptr;
    engine::GameObject* pool = nullptr;
    engine::GameObject* enemies = nullptr;
    Walls walls;
    ScoreController* scores = nullptr;
    ControlsController* controls = nullptr;
    CameraMove* camera = nullptr;
    BonusPools bonuses;
    LevelRules* dangerRules = nullptr;
    engine::GameObject* dangerPool = nullptr;
    engine::GameObject* dangersOnStage = nullptr;
};

// A template, because it needs only that the controller has four fields with these names. The
// level, bonus and danger controllers can share it without a common base class.
template <class T>
void GiveWalls(T& controller, const Walls& walls) {
    controller.leftWall = walls.left;
    controller.upWall = walls.up;
    controller.rightWall = walls.right;
    controller.downWall = walls.down;
}

void AddBonusController(engine::GameObject& root, GameController& game, const LevelParts& parts) {
    // Leaving early keeps game.bonusController unset. The danger controller and the tutorial copy
    // that pointer later, so in a level without bonuses they hold no bonus controller either.
    if (parts.bonuses.sample == nullptr) {
        return;
    }
    auto& bonuses = root.AddComponent<BonusController>();
    GiveWalls(bonuses, parts.walls);
    bonuses.bonusSize = parts.bonuses.sample;
    bonuses.bonusPool = parts.bonuses.random;
    bonuses.afterLevelBonusPool = parts.bonuses.afterLevel;
    bonuses.bonusesGO = parts.bonuses.onStage;
    bonuses.musicPool = parts.bonuses.music;
    bonuses.gc = &game;
    for (engine::GameObject* pool : {parts.bonuses.random, parts.bonuses.afterLevel}) {
        // The pools are still asleep at this point, so the search must include inactive objects;
        // without true it would find no bonus to link to the game.
        for (Bonus* bonus : pool->GetComponentsInChildren<Bonus>(true)) {
            bonus->gc = &game;
        }
    }
    game.bonusController = &bonuses;
}

void AddDangerController(engine::GameObject& root, GameController& game, const LevelParts& parts) {
    if (parts.dangerRules->rules.empty()) {
        return;
    }
    auto& dangers = root.AddComponent<DangerController>();
    GiveWalls(dangers, parts.walls);
    dangers.dangerPool = parts.dangerPool;
    dangers.dangersGO = parts.dangersOnStage;
    dangers.gameController = &game;
    // Copied at this moment, so AddBonusController has to run first; otherwise the dangers would
    // never learn of the bonus controller.
    dangers.bonusController = game.bonusController;
    dangers.dangerRules = parts.dangerRules;
    game.dangerController = &dangers;
}

// Puts the game, growth and combo components on one object and links them to each other by
// pointer. GameController comes first because nearly all the others are given its address.
// Everything in `parts` must be ready by now, and the root must still be asleep, so that no
// component wakes half wired.
void AddLevelController(engine::GameObject& root, const LevelData& level, const LevelParts& parts) {
    auto& game = root.AddComponent<GameController>();
    game.fishRules = parts.rules;
    game.fishPool = parts.pool;
    game.enemiesGO = parts.enemies;
    GiveWalls(game, parts.walls);
    game.controlsController = parts.controls;
    game.cm = parts.camera;
    game.ac = &AbilityFieldTemplate::Build(root, game);

    auto& targets = root.AddComponent<HungryRules>();
    targets.nextLevelScore = level.growth.nextLevelScore;
    targets.levelBonus = level.growth.levelBonus;

    auto& combo = root.AddComponent<ComboController>();
    combo.comboCD = level.combo.comboCD;
    combo.countForModifier = level.combo.countForModifier;
    combo.gc = &game;

    auto& growth = root.AddComponent<HungryController>();
    growth.hr = &targets;
    growth.cc = &combo;
    growth.gc = &game;
    growth.sc = parts.scores;
    // The links run both ways: combo and growth know the game, and the game knows them.
    game.comboController = &combo;
    game.hungryController = &growth;

    // Bonuses come before dangers, because the danger controller takes over the bonus controller
    // stored in the game.
    AddBonusController(root, game, parts);
    AddDangerController(root, game, parts);
}

// Templates a scene of the game finds registered already; scenes made on their own (tests,
// tools) register them here.
void RegisterTemplates() {
    FishTemplates::RegisterAll();
    // One known template stands for its whole family: if the coin is registered, all bonus
    // templates are taken to be. The checks for dangers and tutorials work alike, while the fish
    // are registered on each call without a check.
    if (!engine::Resources::Exists(BonusTemplates::PathOf("CoinBonus"))) {
        BonusTemplates::RegisterAll();
    }
    if (!engine::Resources::Exists(DangerTemplates::SHARK)) {
        DangerTemplates::RegisterAll();
    }
    if (!engine::Resources::Exists(EatBigPart::RED_ARROW)) {
        TutorialTemplates::RegisterAll();
    }
}

// The level's lessons, when it has a tutorial; null otherwise.
engine::GameObject* AddTutorial(const LevelData& level, engine::GameObject& controller) {
    if (!level.tutorial) {
        return nullptr;
    }
    engine::GameObject& object = Asleep(Tutorial::OBJECT_NAME);
    auto& tutorial = object.AddComponent<Tutorial>();
    // Needs AddLevelController to have run on this object, since the next line reads through the
    // pointer.
    tutorial.gc = controller.GetComponent<GameController>();
    tutorial.bc = tutorial.gc->bonusController;
    // Any other value of `which` leaves both flags false, and the tutorial is still made with its
    // parts.
    tutorial.firstTutorial = level.tutorial->which == "first";
    tutorial.secondTutorial = level.tutorial->which == "second";
    for (const std::string& name : level.tutorial->parts) {
        // A name that matches no part is skipped without a log entry; the others keep the order of
        // the level data.
        if (std::optional<TutorialPart::Part> kind = TutorialPart::FromName(name)) {
            TutorialPart& entry = tutorial.parts.emplace_back();
            entry.part = *kind;
            // This keeps the loaded template itself, not an instance of it; no part appears in the
            // scene yet.
            entry.go = engine::Resources::Load(TutorialTemplates::PathOf(*kind));
        }
    }
    return &object;
}

// Scene objects some kinds look up by name: the music bonus's note, the shark's warning sign.
void AddLookups(const LevelData& level) {
    // Generic over the list, because bonus entries and danger rules are different types that both
    // have a `kind`. An entry counts even when its pool is 0.
    auto has = [](const auto& list, std::string_view kind) {
        return std::any_of(list.begin(), list.end(),
                           [kind](const auto& entry) { return entry.kind == kind; });
    };
    if (has(level.bonuses.pool, "MusicBonus")) {
        engine::Object::Instantiate(engine::Resources::Load(BonusTemplates::MUSIC_EFFECT));
    }
    if (has(level.dangerRules, "Shark")) {
        engine::Object::Instantiate(engine::Resources::Load(DangerTemplates::ALERT));
    }
}

}  // namespace

// The scene argument is not used; the objects are made through GameObject::Create. The calls below
// are ordered by need: camera before meal bursts, fish rules before school rules, and the level
// controller after all its parts.
void LevelSceneBuilder::Build(engine::Scene& /*scene*/, const LevelData& level) {
    RegisterTemplates();
    LayerTable::Apply(engine::Runtime::Current().physics().layers());

    engine::GameObject& background = Asleep(BACKGROUND);
    engine::SpriteRenderer& picture = AddBackground(background, level.stage);
    LevelParts parts;
    engine::GameObject& camera = Asleep(GAME_CAMERA);
    parts.camera = &AddCamera(camera, picture);
    AddStageBubbles(camera);
    engine::GameObject& wallsRoot = Asleep(WALLS);
    parts.walls = AddWalls(wallsRoot, level.stage);
    engine::GameObject& comics = Asleep(COMICS_POOL);
    AddEatEffects(comics);
    engine::GameObject& meals = Asleep(MealBurst::OBJECT_NAME);
    AddMealBurst(meals, camera.GetComponent<CameraPunch>());
    engine::GameObject& scorePool = Asleep(SCORE_POOL);
    // A text keeps the pool's depth when it leaves the pool to rise.
    scorePool.transform().SetPosition({0.0f, 0.0f, SCORE_TEXTS_Z});
    parts.scores = &scorePool.AddComponent<ScoreController>();
    engine::GameObject& rulesRoot = Asleep(FISH_RULES);
    parts.rules = &rulesRoot.AddComponent<LevelRules>();
    AddFishRules(rulesRoot, *parts.rules, level);
    AddSchoolRules(rulesRoot, *parts.rules, level);
    engine::GameObject& pool = Asleep(FISH_POOL);
    FillFishPool(pool, level);
    parts.pool = &pool;
    engine::GameObject& enemies = Asleep(ENEMIES);
    parts.enemies = &enemies;
    engine::GameObject& bonusPool = Asleep(BONUS_POOL);
    engine::GameObject& afterLevelPool = Asleep(AFTER_LEVEL_BONUS_POOL);
    engine::GameObject& bonusesOnStage = Asleep(BONUSES);
    engine::GameObject& musicPool = Asleep(MUSIC_POOL);
    // The last value is the sample, null until FillBonusPools finds a first bonus. That call works
    // on parts.bonuses itself, so the controller later sees the result.
    parts.bonuses = {&bonusPool, &afterLevelPool, &bonusesOnStage, &musicPool, nullptr};
    FillBonusPools(parts.bonuses, level);
    engine::GameObject& dangerRules = Asleep(DANGER_RULES);
    parts.dangerRules = &dangerRules.AddComponent<LevelRules>();
    engine::GameObject& dangerPool = Asleep(DANGER_POOL);
    AddDangers(dangerRules, *parts.dangerRules, dangerPool, level);
    parts.dangerPool = &dangerPool;
    engine::GameObject& dangersOnStage = Asleep(DANGERS);
    parts.dangersOnStage = &dangersOnStage;
    engine::GameObject& controlsRoot = Asleep(CONTROLS);
    parts.controls = &AddControls(controlsRoot, Child(controlsRoot, "ControlHints"));
    engine::GameObject& controller = Asleep(CONTROLLER);
    AddLevelController(controller, level, parts);
    engine::GameObject& threats = Asleep(ThreatMarks::OBJECT_NAME);
    AddThreatMarks(threats, controller.GetComponent<GameController>());
    // This object is created active rather than through Asleep, so it is not in the wake list
    // below.
    WindowCamera::AddTo(*engine::GameObject::Create(std::string(MenuController::UI_OBJECT)));

    // Made after the level controller, whose components it links to, yet woken before it.
    engine::GameObject* tutorial = AddTutorial(level, controller);

    // The camera wakes before the controls, which ask for the main camera; the eat effects
    // before the level controller, which looks them up; the tutorial before the level
    // controller too, so that a first lesson holds back the fish before any swims in; the
    // level controller last, since it makes the player's fish as it wakes.
    AddLookups(level);
    for (engine::GameObject* object :
         {&background,     &camera,         &wallsRoot, &comics,      &meals,
          &scorePool,      &rulesRoot,      &pool,      &enemies,     &bonusPool,
          &afterLevelPool, &bonusesOnStage, &musicPool, &dangerRules, &dangerPool,
          &dangersOnStage, &controlsRoot,   tutorial,   &controller,  &threats}) {
        // Only the tutorial can be null here, in a level that has none; the other entries are
        // addresses of objects made above.
        if (object != nullptr) {
            object->SetActive(true);
        }
    }
}

}  // namespace gillwick::content
