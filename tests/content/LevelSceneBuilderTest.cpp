/*
 * Builds level scenes from level data and checks the object graph that comes out: named objects,
 * camera, walls, rules, pools, spawners and the links between them. The fixtures load their scene
 * in the constructor, so a test body starts with a scene that has already run one step. Tests
 * reach the scene by object name or through its GameController, and compare it with the kept level
 * data or with numbers from the level text. The last test stands apart and checks the list of
 * scenes with a runtime of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "content/AssetFolders.h"
#include "content/LayerTable.h"
#include "content/LevelFile.h"
#include "content/LevelSceneBuilder.h"
#include "content/SceneCatalogue.h"
#include "content/ScoreTextTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "level/Bonus.h"
#include "level/BonusController.h"
#include "level/CameraMove.h"
#include "level/ComboController.h"
#include "level/ControlTouch.h"
#include "level/ControlsController.h"
#include "level/Danger.h"
#include "level/DangerController.h"
#include "level/Fish.h"
#include "level/FishGold.h"
#include "level/FishSchool.h"
#include "level/FishSimple.h"
#include "level/FishZebra.h"
#include "level/GameController.h"
#include "level/HungryController.h"
#include "level/HungryRules.h"
#include "level/LevelRules.h"
#include "level/MainFish.h"
#include "level/Medusa.h"
#include "level/ScoreController.h"
#include "level/ScoreOnEat.h"
#include "level/SpeedBonus.h"
#include "support/EngineTest.h"

namespace {

using gillwick::GameController;
using gillwick::content::LevelData;
using gillwick::content::LevelFile;
using gillwick::content::LevelSceneBuilder;

const std::filesystem::path ASSETS{GILLWICK_TEST_ASSETS_DIR};

// Builds a level scene and starts it, as the game loads it.
class LevelSceneFixture : public testing_support::EngineTest {
  protected:
    // Derived fixtures call Load in their own constructors, which run after this one, so the
    // screen size is in place before a scene is built.
    LevelSceneFixture() { engine::Screen::SetSize(1280, 720); }

    void Load(const LevelData& data) {
        // The builder registered below reads this member through `this` when it runs, not the
        // argument, so the copy must be made first and must outlive the load. It also gives the
        // tests their expected values.
        level = data;
        runtime.scenes().AddToBuild(
            level.name, [this](engine::Scene& scene) { LevelSceneBuilder::Build(scene, level); });
        runtime.scenes().LoadScene(level.name);
        // Tests look at the scene only after this step, so their checks see it started and not
        // just built.
        Step();
    }

    static engine::GameObject* Find(std::string_view name) {
        return engine::GameObject::Find(name);
    }
    // Looks the controller up anew on each call and dereferences it unchecked, so a scene must be
    // loaded. After a second Load, call it again and do not keep the earlier reference.
    GameController& Game() {
        return *Find(LevelSceneBuilder::CONTROLLER)->GetComponent<GameController>();
    }

    LevelData level;
};

// Level 1-1 from its file.
class LevelSceneTest : public LevelSceneFixture {
  protected:
    LevelSceneTest() {
        LevelFile::Result read = LevelFile::Load(ASSETS / "levels" / "1-1.json", ASSETS / "art");
        EXPECT_TRUE(read.level);
        // As played once its tutorial is done: the tutorial holds the fish back at first.
        read.level->tutorial.reset();
        // The tutorial is already cleared here, so the copy in `level` has none either.
        Load(*read.level);
    }
};

TEST_F(LevelSceneTest, MakesTheObjectsTheLevelFindsByName) {
    for (std::string_view name :
         {LevelSceneBuilder::BACKGROUND, LevelSceneBuilder::GAME_CAMERA, LevelSceneBuilder::WALLS,
          LevelSceneBuilder::COMICS_POOL, LevelSceneBuilder::SCORE_POOL,
          LevelSceneBuilder::FISH_RULES, LevelSceneBuilder::FISH_POOL, LevelSceneBuilder::ENEMIES,
          LevelSceneBuilder::CONTROLS, LevelSceneBuilder::JOYSTICK,
          LevelSceneBuilder::CONTROLLER}) {
        // EXPECT rather than ASSERT lets the loop go on, so one run reports every missing name.
        EXPECT_NE(Find(name), nullptr) << name;
    }
    EXPECT_EQ(Find(LevelSceneBuilder::COMICS_POOL)->transform().childCount(),
              LevelSceneBuilder::EAT_EFFECTS);
}

TEST_F(LevelSceneTest, TheCameraShowsTenUnitsAndStopsAtTheBackground) {
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->gameObject()->name(), LevelSceneBuilder::GAME_CAMERA);
    // An orthographic size is half the visible height, so 5 gives the ten units of the test's
    // name.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);
    EXPECT_FALSE(camera->Shows(gillwick::content::LayerTable::UI));
    auto* follow = camera->GetComponent<gillwick::CameraMove>();
    ASSERT_NE(follow, nullptr);
    ASSERT_NE(follow->back, nullptr);
    EXPECT_EQ(follow->back->sprite(), "background/world1.svg");
    EXPECT_EQ(follow->back->size, (engine::Vec2{24.0f, 14.0f}));
    // The camera script is reachable both from the camera object and from the controller; both
    // ways must lead to the same component.
    EXPECT_EQ(Game().cm, follow);
    EXPECT_EQ(follow->target.Get(), Game().mainFish->gameObject());
}

// Nearer the camera is drawn later: a score text rises in front of the burst of the meal it
// counts, not behind it.
TEST_F(LevelSceneTest, ScoreTextsRiseInFrontOfTheEatBursts) {
    gillwick::content::ScoreTextTemplate::Register();
    auto* scores = Find(LevelSceneBuilder::SCORE_POOL)->GetComponent<gillwick::ScoreController>();
    ASSERT_NE(scores, nullptr);
    gillwick::ScoreOnEat* text = scores->GetFromPool();
    ASSERT_NE(text, nullptr);
    scores->CreateText(Game().mainFish->transform(), "+1", text);
    Step();
    const engine::Transform& burst = *Find(LevelSceneBuilder::COMICS_POOL)->transform().GetChild(0);
    // Smaller z is nearer the camera, hence the less-than. Only the first burst of the pool is
    // compared.
    EXPECT_LT(text->transform()->position().z, burst.position().z);
}

TEST_F(LevelSceneTest, TheWallsEncloseTheSwimmingArea) {
    GameController& game = Game();
    // Each check takes the wall's inner face, so wall thickness does not matter. The faces at ±11
    // and ±6 leave a 22 x 12 area centred on the origin, one unit inside each edge of the 24 x 14
    // background.
    EXPECT_FLOAT_EQ(game.rightWall->bounds().Min().x, 11.0f);
    EXPECT_FLOAT_EQ(game.leftWall->bounds().Max().x, -11.0f);
    EXPECT_FLOAT_EQ(game.upWall->bounds().Min().y, 6.0f);
    EXPECT_FLOAT_EQ(game.downWall->bounds().Max().y, -6.0f);
    // Walls meet no mouth and no body.
    EXPECT_EQ(game.rightWall->gameObject()->layer(), gillwick::content::LayerTable::DEFAULT);
}

TEST_F(LevelSceneTest, TheControllerHoldsTheLevelsRulesAndTargets) {
    GameController& game = Game();
    ASSERT_NE(game.fishRules, nullptr);
    // The sizes must match before the loop, as it pairs row i of the scene with row i of the file.
    // Order therefore matters as well as content.
    ASSERT_EQ(game.fishRules->rules.size(), level.fishRules.size());
    for (std::size_t i = 0; i < level.fishRules.size(); ++i) {
        const gillwick::LevelRule& row = game.fishRules->rules[i];
        // ASSERT stops the test here because the next lines dereference the pointer.
        ASSERT_NE(row.ruleObject, nullptr);
        EXPECT_EQ(row.ruleObject->gameObject()->name(), level.fishRules[i].kind);
        // The representative of a kind never swims.
        EXPECT_FALSE(row.ruleObject->gameObject()->activeInHierarchy());
        EXPECT_EQ(row.level, level.fishRules[i].level);
        EXPECT_EQ(row.score, level.fishRules[i].score);
        // The file's limits are copied into a vector so that one comparison covers both their
        // number and their values.
        EXPECT_EQ(row.limit, std::vector<int>(level.fishRules[i].limit.begin(),
                                              level.fishRules[i].limit.end()));
    }
    auto* targets = game.GetComponent<gillwick::HungryRules>();
    ASSERT_NE(targets, nullptr);
    EXPECT_EQ(targets->nextLevelScore, level.growth.nextLevelScore);
    EXPECT_EQ(game.hungryController, game.GetComponent<gillwick::HungryController>());
    // The hunger controller must point at the very component checked above; an equal copy
    // elsewhere would fail.
    EXPECT_EQ(game.hungryController->hr, targets);
    ASSERT_EQ(game.comboController, game.GetComponent<gillwick::ComboController>());
    EXPECT_FLOAT_EQ(game.comboController->comboCD, level.combo.comboCD);
}

TEST_F(LevelSceneTest, ThePoolHoldsEveryKindSizedByItsRule) {
    GameController& game = Game();
    // The argument only carries a type: callers pass a typed null pointer, `decltype` recovers the
    // class from it, and the pointer is never dereferenced.
    auto count = [&game](auto* sample) {
        using Kind = std::remove_pointer_t<decltype(sample)>;
        int found = 0;
        for (gillwick::MovableObject* swimmer : game.allEnemies) {
            found += engine::IsExactly<Kind>(swimmer) ? 1 : 0;
        }
        return found;
    };
    EXPECT_EQ(count(static_cast<gillwick::FishSimple*>(nullptr)), 8);
    EXPECT_EQ(count(static_cast<gillwick::FishGold*>(nullptr)), 2);
    EXPECT_EQ(count(static_cast<gillwick::FishZebra*>(nullptr)), 1);
    for (gillwick::MovableObject* swimmer : game.allEnemies) {
        // A pooled swimmer's object carries the name of its kind, which is the key for finding its
        // rule.
        const std::string& kind = swimmer->gameObject()->name();
        auto rule = std::find_if(level.fishRules.begin(), level.fishRules.end(),
                                 [&kind](const auto& row) { return row.kind == kind; });
        ASSERT_NE(rule, level.fishRules.end()) << kind;
        // A rule's length ends up as the swimmer's horizontal scale.
        EXPECT_FLOAT_EQ(swimmer->transform()->localScale().x, rule->length) << kind;
        EXPECT_FLOAT_EQ(swimmer->baseSpeed, rule->speed) << kind;
    }
}

TEST_F(LevelSceneTest, ThePlayersFishIsHandedToTheStickScheme) {
    GameController& game = Game();
    ASSERT_NE(game.mainFish, nullptr);
    EXPECT_TRUE(engine::IsExactly<gillwick::MainFish>(game.mainFish));
    auto* controls =
        Find(LevelSceneBuilder::CONTROLS)->GetComponent<gillwick::ControlsController>();
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(game.controlsController, controls);
    // The controller, the controls and the active control scheme each hold a pointer to the
    // player's fish. All three must name the same one, or input would steer a different fish from
    // the one the game follows.
    EXPECT_EQ(controls->mainFish, game.mainFish);
    ASSERT_NE(controls->control, nullptr);
    EXPECT_TRUE(engine::IsExactly<gillwick::ControlTouch>(controls->control));
    EXPECT_EQ(controls->control->mainFish, game.mainFish);
    EXPECT_TRUE(controls->joy->isActiveAndEnabled());
}

TEST_F(LevelSceneTest, TheLayerTableIsInForce) {
    const engine::LayerMatrix& layers = runtime.physics().layers();
    using gillwick::content::LayerTable;
    // The mouth layers differ in one thing here: the active one meets bodies of level 0 and the
    // inactive one does not. DEFAULT, the layer of the walls, does not even meet itself.
    EXPECT_TRUE(layers.Touches(LayerTable::MAIN_FISH_MOUTH, LayerTable::BodyLayer(0)));
    EXPECT_FALSE(layers.Touches(LayerTable::INACTIVE_MOUTH, LayerTable::BodyLayer(0)));
    EXPECT_FALSE(layers.Touches(LayerTable::DEFAULT, LayerTable::DEFAULT));
}

TEST_F(LevelSceneTest, FishSwimInWithinTheirLimits) {
    // At 60 steps a second this is five seconds, or 300 steps.
    Step(5 * 60);
    GameController& game = Game();
    int simple = 0;
    for (gillwick::MovableObject* swimmer : game.enemies) {
        if (engine::IsExactly<gillwick::FishSimple>(swimmer)) {
            ++simple;
            // Placed on the body layer of its rule level 0.
            EXPECT_EQ(swimmer->gameObject()->layer(), gillwick::content::LayerTable::BodyLayer(0));
        }
    }
    // Without this check an empty sea would pass, since the loop above would have nothing to test.
    EXPECT_GT(simple, 0);
    // Row 0 is taken to be the FishSimple row, so reordering the rules in the level file would
    // break this check. The pool holds 8 of them, but the rule's limit is what bounds those
    // swimming.
    EXPECT_LE(simple, level.fishRules[0].limit[0]);
}

// A level with every kind of thing the bonus and danger spawners run.
constexpr const char* BUSY_LEVEL = R"({
  "stage": { "background": "background/world1.svg", "width": 24, "height": 14,
             "swimWidth": 22, "swimHeight": 12 },
  "fishRules": [
    { "kind": "FishSimple", "level": 0, "limit": [5, 5, 5], "score": 2, "pool": 5,
      "length": 0.7 },
    { "kind": "FishGold", "level": 3, "limit": [1, 1, 1], "score": 0, "pool": 1 }
  ],
  "schools": [
    { "kind": "FishSchool", "fish": "FishSimple", "members": 4, "pool": 2, "limit": [1, 1, 1] },
    { "kind": "FishSchoolMusic", "fish": "FishSimple", "members": 5, "pool": 4 }
  ],
  "bonuses": { "pool": [ { "kind": "SpeedBonus", "probability": 30, "time": 5, "pool": 2 },
                         { "kind": "MusicBonus", "probability": 10 } ],
               "afterLevelCoins": 7, "speedBonus": 1.3 },
  "dangerRules": [ { "kind": "Medusa", "limit": [1, 1, 1], "prob": 40, "pool": 2,
                     "freezeTime": 2.5 },
                   { "kind": "Shark", "limit": [0, 1, 1], "prob": 20, "pool": 1 } ],
  "growth": { "nextLevelScore": [30, 40, 50] },
  "combo": { "comboCD": 3 }
})";

class BusyLevelSceneTest : public LevelSceneFixture {
  protected:
    BusyLevelSceneTest() {
        LevelFile::Result read = LevelFile::Parse(BUSY_LEVEL, "2-8", "busy.json");
        // A failed parse prints its first error; the empty check keeps `front()` from being called
        // on an empty list.
        EXPECT_TRUE(read.level) << (read.errors.empty() ? "" : read.errors.front());
        Load(*read.level);
    }
};

TEST_F(BusyLevelSceneTest, TheBonusSpawnerGetsItsPoolsAndTheMusicSchools) {
    GameController& game = Game();
    ASSERT_NE(game.bonusController, nullptr);
    gillwick::BonusController& bonuses = *game.bonusController;
    EXPECT_EQ(bonuses.gc, &game);
    EXPECT_EQ(bonuses.upWall, game.upWall);
    // Two speed bonuses from `"pool": 2` and one music bonus, whose row gives no pool size and so
    // gets a single object.
    ASSERT_EQ(bonuses.bonusesInPool.size(), 3u);
    for (gillwick::Bonus* bonus : bonuses.bonusesInPool) {
        EXPECT_EQ(bonus->gc, &game);
        if (auto* faster = dynamic_cast<gillwick::SpeedBonus*>(bonus)) {
            EXPECT_FLOAT_EQ(faster->probability, 30.0f);
            EXPECT_EQ(faster->time, 5);
            // Probability and time come from the bonus's own row, but the speed factor comes from
            // `speedBonus`, which stands beside the pool and is shared by the speed bonuses.
            EXPECT_FLOAT_EQ(faster->bonusSpeed, 1.3f);
        }
    }
    EXPECT_EQ(bonuses.afterLevelBonusesInPool.size(), 7u);
    // The four music schools come from the `FishSchoolMusic` row under `schools`, yet it is the
    // bonus spawner that holds them.
    EXPECT_EQ(bonuses.schoolMusicBonuses.size(), 4u);
    // The music bonus finds its note by name.
    EXPECT_NE(Find("MusicEffectGO"), nullptr);
}

TEST_F(BusyLevelSceneTest, SchoolsSwimUnderTheirOwnRowAfterTheFish) {
    GameController& game = Game();
    // Two fish rows plus one for `FishSchool` make three, with the school last at index 2. The
    // music school has no limit in the text and adds no row.
    ASSERT_EQ(game.fishRules->rules.size(), 3u);
    const gillwick::LevelRule& row = game.fishRules->rules[2];
    ASSERT_NE(row.ruleObject, nullptr);
    EXPECT_TRUE(engine::IsExactly<gillwick::FishSchool>(row.ruleObject));
    EXPECT_EQ(row.limit, (std::vector<int>{1, 1, 1}));
    int schools = 0;
    for (gillwick::MovableObject* swimmer : game.allEnemies) {
        if (auto* school = dynamic_cast<gillwick::FishSchool*>(swimmer)) {
            ++schools;
            // Checked before `fishes[0]` is read. The size 0.7 expected below is the length of the
            // `FishSimple` rule, as the school's row states none.
            ASSERT_EQ(school->fishes.size(), 4u);
            // Members are sized by the rule of their kind.
            EXPECT_FLOAT_EQ(school->fishes[0]->transform()->localScale().x, 0.7f);
        }
    }
    EXPECT_EQ(schools, 2);
}

TEST_F(BusyLevelSceneTest, TheDangerSpawnerGetsItsTableAndPool) {
    GameController& game = Game();
    ASSERT_NE(game.dangerController, nullptr);
    gillwick::DangerController& dangers = *game.dangerController;
    EXPECT_EQ(dangers.gameController, &game);
    EXPECT_EQ(dangers.bonusController, game.bonusController);
    ASSERT_NE(dangers.dangerRules, nullptr);
    ASSERT_EQ(dangers.dangerRules->rules.size(), 2u);
    EXPECT_EQ(dangers.dangerRules->rules[0].prob, 40);
    // Two of the first kind and one of the second, the sum of the `pool` values in the danger
    // rows.
    EXPECT_EQ(dangers.dangersInPool.size(), 3u);
    for (gillwick::Danger* danger : dangers.dangersInPool) {
        if (auto* jellyfish = dynamic_cast<gillwick::Medusa*>(danger)) {
            EXPECT_FLOAT_EQ(jellyfish->freezeTime, 2.5f);
        }
    }
    // Sharks find their warning sign by name.
    EXPECT_NE(Find("AlertGO"), nullptr);
}

TEST_F(BusyLevelSceneTest, RunsForHalfAMinuteWithEverySpawnerAtWork) {
    // Mostly a endurance run of 1800 steps: spawning, moving and recycling must all get through
    // it, and fish must still be in play at the end.
    Step(30 * 60);
    EXPECT_FALSE(Game().enemies.empty());
}

TEST_F(LevelSceneTest, ALevelWithoutBonusesOrDangersHasNoSpawnersForThem) {
    LevelData quiet = level;
    // A name other than 1-1 registers this as a second scene beside the one the fixture has
    // already loaded.
    quiet.name = "1-3";
    // Only the coins are cleared, so the test also relies on level 1-1 having no bonus pool and no
    // danger rows.
    quiet.bonuses.afterLevelCoins = 0;
    Load(quiet);
    EXPECT_EQ(Game().bonusController, nullptr);
    EXPECT_EQ(Game().dangerController, nullptr);
}

TEST(SceneCatalogueTest, ListsTheSplashTheMenuAndEveryLevelWithAFile) {
    engine::Runtime runtime;
    // The folders are shared state and are set before Register, which needs them to find out which
    // levels have a file.
    gillwick::content::AssetFolders::Current() = {ASSETS, ASSETS};
    gillwick::content::SceneCatalogue::Register(runtime.scenes());
    EXPECT_EQ(runtime.scenes().BuildIndexOf("splash"), gillwick::content::SceneCatalogue::SPLASH);
    EXPECT_EQ(runtime.scenes().BuildIndexOf("menu"), gillwick::content::SceneCatalogue::MENU);
    // The splash and the menu take indices 0 and 1, so the first level gets 2.
    EXPECT_EQ(runtime.scenes().BuildIndexOf("1-1"), 2);
    EXPECT_EQ(runtime.scenes().BuildIndexOf("1-2"), 3);
    int levels = 0;
    for (int world = 1; world <= LevelFile::WORLDS; ++world) {
        for (int number = 1; number <= LevelFile::LEVELS_PER_WORLD; ++number) {
            std::string name = LevelFile::SceneName(world, number);
            bool hasFile = std::filesystem::exists(LevelFile::PathOf(ASSETS / "levels", name));
            // A negative index means the name is not listed. Comparing it with `hasFile` checks
            // both directions: a level with a file must be listed, and one without must not.
            EXPECT_EQ(runtime.scenes().BuildIndexOf(name) >= 0, hasFile) << name;
            levels += hasFile ? 1 : 0;
        }
    }
    // The total catches what the loop cannot, such as an extra scene under a name that is no
    // level's. With five level files, for example, it must be 7.
    EXPECT_EQ(runtime.scenes().buildCount(), 2 + levels);
}

}  // namespace
