/*
 * Lets the autopilot play level 1-1 without a window, once for each control scheme, and judges it
 * by what happens in the water. The fixture fixes the screen size and random seed, registers the
 * scene's builder, installs the pilot and then asks for the scene. Game events feed the meal and
 * death counters while Step moves time on. One test wants a minute of successful hunting, the
 * other a quick turn away from danger.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "bot/Autopilot.h"
#include "content/LevelFile.h"
#include "content/LevelSceneBuilder.h"
#include "core/App.h"
#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/random/Random.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "level/FishGold.h"
#include "level/GameController.h"
#include "level/MainFish.h"
#include "level/MovableObject.h"
#include "support/EngineTest.h"

namespace {

using gillwick::content::LevelFile;
using gillwick::content::LevelSceneBuilder;

const std::filesystem::path ASSETS{GILLWICK_TEST_ASSETS_DIR};

// Plays level 1-1 headless with the autopilot at the controls, and counts the player's meals:
// a fish the player's mouth touched that then ended its dying routine.
class LevelAutopilotTest : public testing_support::EngineTest,
                           public ::testing::WithParamInterface<bool> {
  protected:
    LevelAutopilotTest() {
        gillwick::App::isTilt = GetParam();
        engine::Screen::SetSize(1280, 720);
        // A fixed seed makes a run repeatable, so a failing meal count can be played again.
        engine::Random::InitState(20261222);
        engine::Events::Add(gillwick::GameEvents::ON_MAIN_FISH_EAT, this,
                            &LevelAutopilotTest::Touched);
        engine::Events::Add(gillwick::GameEvents::KILL_ENEMY, this, &LevelAutopilotTest::Killed);
        std::filesystem::path file = LevelFile::PathOf(ASSETS / "levels", "1-1");
        // The path is captured by value because the callback is kept by the scene list and may run
        // after this constructor's local is gone.
        runtime.scenes().AddToBuild("1-1", [file](engine::Scene& scene) {
            LevelFile::Result read = LevelFile::Load(file, ASSETS / "art");
            ASSERT_TRUE(read.level);
            LevelSceneBuilder::Build(scene, *read.level);
        });
        gillwick::bot::Autopilot::Install(runtime.scenes());
        runtime.scenes().LoadScene("1-1");
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The flag is static and would otherwise carry the tilt scheme into whatever test runs
        // next in this process.
        gillwick::App::isTilt = false;
    }
    ~LevelAutopilotTest() override {
        // Removal names the same event, object and method as the Add calls; a handler left behind
        // would be called on a destroyed fixture.
        engine::Events::Remove(gillwick::GameEvents::ON_MAIN_FISH_EAT, this,
                               &LevelAutopilotTest::Touched);
        engine::Events::Remove(gillwick::GameEvents::KILL_ENEMY, this, &LevelAutopilotTest::Killed);
    }

    void Touched(engine::GameObject* object) { touched.insert(object); }
    void Killed(gillwick::MovableObject* swimmer) {
        // erase returns how many entries it removed, 0 or 1 for a set. A fish touched twice and
        // then killed is one meal; a fish killed without the player's touch is none.
        if (touched.erase(swimmer->gameObject()) > 0) {
            ++meals;
        }
        if (dynamic_cast<gillwick::MainFish*>(swimmer) != nullptr) {
            ++deaths;
        }
    }

    // The pointers serve only as keys and are not dereferenced here.
    std::set<engine::GameObject*> touched;
    int meals = 0;
    int deaths = 0;
};

gillwick::GameController& Game() {
    return *engine::GameObject::Find(LevelSceneBuilder::CONTROLLER)
                ->GetComponent<gillwick::GameController>();
}

TEST_P(LevelAutopilotTest, EatsThroughTheControlsWithinAMinute) {
    Step();
    engine::GameObject* pilot = engine::GameObject::Find(gillwick::bot::Autopilot::OBJECT);
    ASSERT_NE(pilot, nullptr);
    gillwick::GameController* game = &Game();
    ASSERT_NE(game->mainFish, nullptr);
    engine::Vec3 start = game->mainFish->transform()->position();
    // 3600 steps make the minute of the test's name at 60 steps a second.
    Step(60 * 60);
    EXPECT_GE(meals, 5) << "deaths: " << deaths;
    EXPECT_NE(game->mainFish->transform()->position(), start);
}

TEST_P(LevelAutopilotTest, TurnsAwayFromAFishThatCanEatIt) {
    Step();
    gillwick::GameController& game = Game();
    auto* pilot = engine::GameObject::Find(gillwick::bot::Autopilot::OBJECT)
                      ->GetComponent<gillwick::bot::Autopilot>();
    // The golden fish of 1-1 stands at growth level 2 and eats the player's fish at level 0.
    auto hunter = std::find_if(game.allEnemies.begin(), game.allEnemies.end(), [](auto* swimmer) {
        return engine::IsExactly<gillwick::FishGold>(swimmer);
    });
    ASSERT_NE(hunter, game.allEnemies.end());
    // The hunter is put 1.5 to the right of and 0.5 above this position. Straight away from it is
    // (-1.5, -0.5), or about (-0.95, -0.32) at length one, hence the firm limit on x and the loose
    // one on y below.
    engine::Vec3 player = game.mainFish->transform()->position();
    (*hunter)->ToStartPosition(player + engine::Vec3{1.5f, 0.5f, 0.0f});
    game.enemies.push_back(*hunter);
    Step();
    EXPECT_LT(pilot->steering().x, -0.5f);
    EXPECT_LT(pilot->steering().y, 0.0f);
}

// The parameter goes into App::isTilt, so false runs as Stick and true as Tilt.
INSTANTIATE_TEST_SUITE_P(Schemes, LevelAutopilotTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Tilt" : "Stick"; });

}  // namespace
