#include "content/LevelSceneBuilder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/FishTemplates.h"
#include "content/LayerTable.h"
#include "content/LevelData.h"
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
#include "level/CameraMove.h"
#include "level/ComboController.h"
#include "level/ControlSelecter.h"
#include "level/ControlsController.h"
#include "level/FreezeFish.h"
#include "level/GameController.h"
#include "level/HungryController.h"
#include "level/HungryRules.h"
#include "level/LevelRules.h"
#include "level/ScoreController.h"
#include "level/TouchCameraConfig.h"

namespace gillwick::content {
namespace {

using ObjectTypes = TypeDefinition::ObjectTypes;

// Depths: the background far behind everything, the eat effects in front of the fish, the
// camera in front of all.
constexpr float BACKGROUND_Z = 50.0f;
constexpr float EFFECTS_Z = -1.0f;
constexpr float CAMERA_Z = -10.0f;
constexpr int BACKGROUND_SORTING = -100;
constexpr int EFFECT_SORTING = 50;
// Idle fish wait this far below the stage's bottom edge, out of every camera's sight.
constexpr float POOL_DEPTH_BELOW_STAGE = 20.0f;

// Made inactive, so that nothing wakes before the whole scene is wired.
engine::GameObject& Asleep(std::string_view name) {
    engine::GameObject* object = engine::GameObject::Create(std::string(name));
    object->SetActive(false);
    return *object;
}

engine::GameObject& Child(engine::GameObject& parent, std::string_view name) {
    return *engine::GameObject::Create(std::string(name), &parent.transform());
}

engine::SpriteRenderer& AddBackground(engine::GameObject& root, const LevelData::Stage& stage) {
    root.transform().SetPosition({0.0f, 0.0f, BACKGROUND_Z});
    auto& picture = root.AddComponent<engine::SpriteRenderer>();
    picture.SetSprite(stage.background);
    picture.size = {stage.width, stage.height};
    picture.sortingOrder = BACKGROUND_SORTING;
    return picture;
}

CameraMove& AddCamera(engine::GameObject& root, engine::SpriteRenderer& background) {
    root.SetTag("MainCamera");
    root.transform().SetPosition({0.0f, 0.0f, CAMERA_Z});
    auto& camera = root.AddComponent<engine::Camera>();
    camera.orthographicSize = LevelData::VIEW_HEIGHT * 0.5f;
    // The in-level display has a camera of its own for the interface layer.
    camera.cullingMask &= ~(1u << LayerTable::UI);
    auto& follow = root.AddComponent<CameraMove>();
    follow.back = &background;
    return follow;
}

struct Walls {
    engine::BoxCollider2D* left = nullptr;
    engine::BoxCollider2D* up = nullptr;
    engine::BoxCollider2D* right = nullptr;
    engine::BoxCollider2D* down = nullptr;
};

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
        pop.bursts = {{0.0f, 1}};
        pop.startLifetime = {0.4f, 0.4f};
        pop.startSpeed = {0.0f, 0.0f};
        pop.startSize = {0.9f, 0.9f};
        pop.endSizeFactor = 1.5f;
        pop.sortingOrder = EFFECT_SORTING;
    }
}

// A fish of the rule's kind made from its template, sized and paced as the rule says.
Fish* MakeFish(const LevelData::FishRule& rule, engine::Transform& parent) {
    std::string path = FishTemplates::RegisterLook(rule.kind, rule.look);
    engine::GameObject* object =
        engine::Object::Instantiate(engine::Resources::Load(path), &parent);
    Fish* fish = object != nullptr ? object->GetComponent<Fish>() : nullptr;
    if (fish == nullptr) {
        engine::Log::Error("Level: the template '" + path + "' makes no fish");
        return nullptr;
    }
    object->SetName(rule.kind);
    float scale = rule.length / FishTemplates::ENEMY_LENGTH;
    object->transform().SetLocalScale({scale, scale, 1.0f});
    fish->baseSpeed = rule.speed;
    fish->speed = rule.speed;
    fish->afterLevelScore = rule.afterLevelScore;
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
    kinds.SetActive(false);
    for (const LevelData::FishRule& rule : level.fishRules) {
        LevelRule& row = rules.rules.emplace_back();
        row.ruleObject = MakeFish(rule, kinds.transform());
        row.level = rule.level;
        row.limit.assign(rule.limit.begin(), rule.limit.end());
        row.prob = rule.prob;
        row.score = rule.score;
    }
}

void FillFishPool(engine::GameObject& pool, const LevelData& level) {
    pool.transform().SetPosition(
        {0.0f, -(level.stage.height * 0.5f + POOL_DEPTH_BELOW_STAGE), 0.0f});
    for (const LevelData::FishRule& rule : level.fishRules) {
        for (int i = 0; i < rule.pool; ++i) {
            MakeFish(rule, pool.transform());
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
    stick.SetActive(false);
    auto& joystick = stick.AddComponent<engine::VirtualJoystick>();
    auto& selecter = hints.AddComponent<ControlSelecter>();
    selecter.touch = &stick;

    auto& controls = root.AddComponent<ControlsController>();
    controls.joy = &joystick;
    controls.touch = &gestures;
    root.AddComponent<TouchCameraConfig>().easy = &gestures;
    return controls;
}

// What the level controller is handed by the scene.
struct LevelParts {
    LevelRules* rules = nullptr;
    engine::GameObject* pool = nullptr;
    engine::GameObject* enemies = nullptr;
    Walls walls;
    ScoreController* scores = nullptr;
    ControlsController* controls = nullptr;
    CameraMove* camera = nullptr;
};

void AddLevelController(engine::GameObject& root, const LevelData& level, const LevelParts& parts) {
    auto& game = root.AddComponent<GameController>();
    game.fishRules = parts.rules;
    game.fishPool = parts.pool;
    game.enemiesGO = parts.enemies;
    game.leftWall = parts.walls.left;
    game.upWall = parts.walls.up;
    game.rightWall = parts.walls.right;
    game.downWall = parts.walls.down;
    game.controlsController = parts.controls;
    game.cm = parts.camera;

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
    game.comboController = &combo;
    game.hungryController = &growth;
}

}  // namespace

void LevelSceneBuilder::Build(engine::Scene& /*scene*/, const LevelData& level) {
    FishTemplates::RegisterAll();
    LayerTable::Apply(engine::Runtime::Current().physics().layers());

    engine::GameObject& background = Asleep(BACKGROUND);
    engine::SpriteRenderer& picture = AddBackground(background, level.stage);
    LevelParts parts;
    engine::GameObject& camera = Asleep(GAME_CAMERA);
    parts.camera = &AddCamera(camera, picture);
    engine::GameObject& wallsRoot = Asleep(WALLS);
    parts.walls = AddWalls(wallsRoot, level.stage);
    engine::GameObject& comics = Asleep(COMICS_POOL);
    AddEatEffects(comics);
    engine::GameObject& scorePool = Asleep(SCORE_POOL);
    parts.scores = &scorePool.AddComponent<ScoreController>();
    engine::GameObject& rulesRoot = Asleep(FISH_RULES);
    parts.rules = &rulesRoot.AddComponent<LevelRules>();
    AddFishRules(rulesRoot, *parts.rules, level);
    engine::GameObject& pool = Asleep(FISH_POOL);
    FillFishPool(pool, level);
    parts.pool = &pool;
    engine::GameObject& enemies = Asleep(ENEMIES);
    parts.enemies = &enemies;
    engine::GameObject& controlsRoot = Asleep(CONTROLS);
    parts.controls = &AddControls(controlsRoot, Child(controlsRoot, "ControlHints"));
    engine::GameObject& controller = Asleep(CONTROLLER);
    AddLevelController(controller, level, parts);

    // The camera wakes before the controls, which ask for the main camera; the eat effects
    // before the level controller, which looks them up; the level controller last, since it
    // makes the player's fish as it wakes.
    for (engine::GameObject* object : {&background, &camera, &wallsRoot, &comics, &scorePool,
                                       &rulesRoot, &pool, &enemies, &controlsRoot, &controller}) {
        object->SetActive(true);
    }
}

}  // namespace gillwick::content
