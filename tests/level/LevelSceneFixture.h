#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Resources.h"
#include "level/CameraMove.h"
#include "level/Cloud.h"
#include "level/Fish.h"
#include "level/FishFixture.h"
#include "level/FishSprites.h"
#include "level/GameController.h"
#include "level/LevelRules.h"
#include "level/MainFish.h"
#include "level/Mouth.h"
#include "level/MovableObject.h"
#include "level/NemoFish.h"
#include "level/TypeDefinition.h"
#include "platform/Analytics.h"
#include "platform/MemoryAnalyticsSink.h"

namespace level_test {

// A fish kind that stays wherever it is put, so that only the controller changes the stage.
class AnchoredFish : public gillwick::Fish {
  public:
    void AutoMove() override {}
};

// A swimmer that is not a fish.
class Drifter : public gillwick::MovableObject {};

// A level scene built by hand: the eat-effect pool, the icon bar, four walls around a stage of
// x in [-10, 10] and y in [-6, 6], the fish pool far below it, the stage parent and the fish
// rules. Rows and pool fish are added by each test before StartLevel() creates the controller.
// Contacts are switched off: the eat events are raised by the tests themselves.
class LevelScene : public FishFixture {
  protected:
    using ObjectTypes = gillwick::TypeDefinition::ObjectTypes;

    static constexpr engine::Vec3 POOL_AT{0.0f, -50.0f, 3.0f};
    static constexpr float FISH_DEPTH = 0.5f;
    static constexpr float EFFECT_DURATION = 0.5f;

    LevelScene() {
        ResetLevelState();
        engine::Log::SetSink([this](engine::Log::Level level, std::string_view text) {
            (level == engine::Log::Level::Error ? errors : logLines).emplace_back(text);
        });
        analytics = &platform::Analytics::Current().AddSink<platform::MemoryAnalyticsSink>();
        for (int layer = 0; layer < engine::LayerMatrix::LAYER_COUNT; ++layer) {
            runtime.physics().layers().TouchNothing(layer);
        }
        engine::Resources::Register(std::string(gillwick::GameController::MAIN_FISH1),
                                    [this](engine::GameObject& root) { BuildMainFish(root); });

        comics = engine::GameObject::Create("ComicsPool");
        comics->transform().SetPosition({0.0f, 0.0f, -1.0f});
        for (int i = 0; i < 2; ++i) {
            auto& effect =
                engine::GameObject::Create("Comics" + std::to_string(i), &comics->transform())
                    ->AddComponent<engine::ParticleSystem>();
            effect.duration = EFFECT_DURATION;
        }

        engine::GameObject* bar = engine::GameObject::Create("FishSprites");
        icons = &bar->AddComponent<gillwick::FishSprites>();
        engine::GameObject* track = engine::GameObject::Create("Line", &bar->transform());
        track->transform().SetPosition({0.0f, 4.0f, 0.0f});
        icons->line = &track->AddComponent<engine::SpriteRenderer>();
        icons->line->size = {3.0f, 0.2f};
        for (int i = 0; i < 6; ++i) {
            engine::GameObject* slot =
                engine::GameObject::Create("Icon" + std::to_string(i), &bar->transform());
            slot->transform().SetPosition({0.0f, 4.5f, -0.1f});
            slot->transform().SetLocalScale({0.2f, 0.2f, 1.0f});
            auto& sprite = slot->AddComponent<engine::SpriteRenderer>();
            sprite.SetEnabled(false);
            icons->sprites.push_back(&sprite);
            icons->iconFrames.push_back("icons/fish" + std::to_string(i) + ".svg");
        }

        leftWall = &Wall("LeftWall", {-10.5f, 0.0f}, {1.0f, 14.0f});
        rightWall = &Wall("RightWall", {10.5f, 0.0f}, {1.0f, 14.0f});
        upWall = &Wall("UpWall", {0.0f, 6.5f}, {24.0f, 1.0f});
        downWall = &Wall("DownWall", {0.0f, -6.5f}, {24.0f, 1.0f});

        pool = engine::GameObject::Create("FishPool");
        pool->transform().SetPosition(POOL_AT);
        stage = engine::GameObject::Create("Enemies");
        samples = engine::GameObject::Create("Samples");
        samples->SetActive(false);
        rules = &engine::GameObject::Create("FishRules")->AddComponent<gillwick::LevelRules>();
        camera = &engine::GameObject::Create("GameCamera")->AddComponent<gillwick::CameraMove>();
    }

    ~LevelScene() override {
        // The sink writes into this fixture's lists, which go before the base fixture's.
        engine::Log::SetSink(nullptr);
        ResetLevelState();
    }

    static void ResetLevelState() {
        gillwick::App::quests.clear();
        gillwick::App::currentLevel = nullptr;
        gillwick::App::CurrentCustomSkin.reset();
        gillwick::App::onTutor = false;
    }

    // A row whose representative is an idle sample of the kind, never one of the pool fish.
    template <class T>
    T& AddRule(int level, std::vector<int> limit, ObjectTypes kind = ObjectTypes::Enemy,
               int spriteId = 0) {
        engine::GameObject* object = engine::GameObject::Create(
            "Sample" + std::to_string(rules->rules.size()), &samples->transform());
        T& sample = object->AddComponent<T>();
        sample.spriteId = spriteId;
        object->AddComponent<gillwick::TypeDefinition>().typeOfThisObject = kind;
        gillwick::LevelRule row;
        row.ruleObject = &sample;
        row.level = level;
        row.limit = std::move(limit);
        rules->rules.push_back(row);
        return sample;
    }

    template <class T>
    T& PoolFish(const std::string& name, ObjectTypes kind = ObjectTypes::Enemy) {
        T& fish = MakeFish<T>(name, {POOL_AT.x, POOL_AT.y, FISH_DEPTH});
        fish.gameObject()->template AddComponent<gillwick::TypeDefinition>().typeOfThisObject =
            kind;
        fish.gameObject()->transform().SetParent(&pool->transform());
        return fish;
    }

    // The controller as the level scene wires it: made inactive, filled in, then woken.
    engine::GameObject& PrepareLevel() {
        engine::GameObject* object = engine::GameObject::Create("Controller");
        object->SetActive(false);
        controller = &object->AddComponent<gillwick::GameController>();
        controller->fishRules = rules;
        controller->fishPool = pool;
        controller->enemiesGO = stage;
        controller->leftWall = leftWall;
        controller->upWall = upWall;
        controller->rightWall = rightWall;
        controller->downWall = downWall;
        return *object;
    }

    // The prepared controller after its first frame.
    gillwick::GameController& StartLevel() {
        engine::GameObject& object =
            controller != nullptr ? *controller->gameObject() : PrepareLevel();
        object.SetActive(true);
        Step();
        return *controller;
    }

    // Takes a fish out of the pool onto the stage by hand, at `at`.
    void PutOnStage(gillwick::Fish& fish, engine::Vec3 at) {
        fish.transform()->SetParent(&stage->transform());
        fish.ToStartPosition(at);
        controller->enemies.push_back(&fish);
    }

    bool InPool(const gillwick::MovableObject& swimmer) const {
        engine::Vec3 at = swimmer.transform()->position();
        return swimmer.inPool && swimmer.transform()->parent() == &pool->transform() &&
               at.x == POOL_AT.x && at.y == POOL_AT.y;
    }

    bool OnStage(const gillwick::MovableObject& swimmer) const {
        const auto& list = controller->enemies;
        return std::find(list.begin(), list.end(), &swimmer) != list.end();
    }

    // Every "levels" report, as {key: value} of the current level's entry.
    std::vector<platform::AnalyticsParameters> LevelReports() const {
        std::vector<platform::AnalyticsParameters> found;
        for (const auto& event : analytics->events()) {
            if (event.name == "levels") {
                for (const auto& [key, value] : event.parameters) {
                    found.push_back(value.IsMap()
                                        ? value.map()
                                        : platform::AnalyticsParameters{{value.text(), ""}});
                }
            }
        }
        return found;
    }

    std::size_t mainFishMaterials = 3;
    // The template is the Nemo character's.
    bool nemoTemplate = false;
    std::vector<std::string> logLines;
    platform::MemoryAnalyticsSink* analytics = nullptr;
    engine::GameObject* comics = nullptr;
    gillwick::FishSprites* icons = nullptr;
    engine::BoxCollider2D* leftWall = nullptr;
    engine::BoxCollider2D* rightWall = nullptr;
    engine::BoxCollider2D* upWall = nullptr;
    engine::BoxCollider2D* downWall = nullptr;
    engine::GameObject* pool = nullptr;
    engine::GameObject* stage = nullptr;
    engine::GameObject* samples = nullptr;
    gillwick::LevelRules* rules = nullptr;
    gillwick::CameraMove* camera = nullptr;
    gillwick::GameController* controller = nullptr;

  private:
    engine::BoxCollider2D& Wall(const std::string& name, engine::Vec2 at, engine::Vec2 size) {
        engine::GameObject* wall = engine::GameObject::Create(name);
        wall->transform().SetPosition({at.x, at.y, 0.0f});
        auto& collider = wall->AddComponent<engine::BoxCollider2D>();
        collider.size = size;
        return collider;
    }

    // The player's fish template: body with two sub-materials, the player's mouth, a growth
    // effect, a hidden thought cloud showing the same icons as the bar, and the frozen
    // material when mainFishMaterials asks for three; a NemoFish when nemoTemplate is set.
    void BuildMainFish(engine::GameObject& root) {
        root.AddComponent<engine::BoxCollider2D>();
        root.AddComponent<gillwick::TypeDefinition>().typeOfThisObject = ObjectTypes::MainFish;
        gillwick::MainFish& fish = nemoTemplate ? root.AddComponent<gillwick::NemoFish>()
                                                : root.AddComponent<gillwick::MainFish>();
        fish.inPool = false;
        engine::GameObject* body = engine::GameObject::Create("Body", &root.transform());
        fish.armature = &body->transform();
        fish.objRenderer = &body->AddComponent<engine::SpriteRenderer>();
        engine::GameObject* mouth = engine::GameObject::Create("Mouth", &root.transform());
        mouth->transform().SetLocalPosition({0.5f, 0.0f, 0.0f});
        mouth->AddComponent<engine::BoxCollider2D>().size = {0.2f, 0.2f};
        fish.mouth = &mouth->AddComponent<gillwick::Mouth>();
        fish.mouth->mainFishMouth = true;
        fish.growthParticle = &engine::GameObject::Create("Growth", &root.transform())
                                   ->AddComponent<engine::ParticleSystem>();
        fish.materials = {MaterialShowing("body.svg"), MaterialShowing("skin.svg"),
                          MaterialShowing("ice.svg")};
        fish.materials.resize(mainFishMaterials);
        fish.objRenderer->materials = {fish.materials[0], fish.materials[1]};
        engine::GameObject* bubble = engine::GameObject::Create("Cloud", &root.transform());
        bubble->SetActive(false);
        fish.cloud = &bubble->AddComponent<gillwick::Cloud>();
        fish.cloud->cloud = &bubble->AddComponent<engine::SpriteRenderer>();
        fish.cloud->sprite = &engine::GameObject::Create("Icon", &bubble->transform())
                                  ->AddComponent<engine::SpriteRenderer>();
        fish.cloud->iconFrames = icons->iconFrames;
    }
};

}  // namespace level_test
