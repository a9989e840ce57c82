/*
 * Runs the splash in a build of two scenes and checks when and how it hands over to the menus. The
 * builder of scene 1 is a probe: it copies the state of the stores, the first-start record and the
 * menu state into `seen` at the moment the scene is built, so the checks read how things stood
 * then and not how they ended up.
 */
#include <gtest/gtest.h>

#include "core/App.h"
#include "core/GameFixture.h"
#include "core/ProgressManager.h"
#include "engine/core/GameObject.h"
#include "platform/Inventory.h"
#include "platform/Progression.h"
#include "ui/Splash.h"

namespace gillwick {
namespace {

// Scene 0 holds the splash; scene 1 notes how the game stood when it was built.
class SplashTest : public test::GameFixture {
  protected:
    struct Seen {
        bool built = false;
        bool inventoryReady = false;
        bool progressionReady = false;
        bool firstStartRecorded = false;
        App::MenuState menuState = App::MenuState::CHAR;
    };

    // The order of the AddToBuild calls counts: the splash has to be scene 0, which is loaded
    // here, and the probe the scene after it.
    void LoadSplash(float holdSeconds) {
        runtime.scenes().AddToBuild("splash", [holdSeconds](engine::Scene&) {
            engine::GameObject* object = engine::GameObject::Create("Splash");
            // Inactive until `holdSeconds` is set, so that the splash doesn't wake with another
            // hold.
            object->SetActive(false);
            object->AddComponent<Splash>().holdSeconds = holdSeconds;
            object->SetActive(true);
        });
        runtime.scenes().AddToBuild("menu", [this](engine::Scene&) {
            seen.built = true;
            seen.inventoryReady = platform::Inventory::Current().IsInitialized();
            seen.progressionReady = platform::Progression::Current().IsInitialized();
            seen.firstStartRecorded = !ProgressManager::IsFirstStart();
            seen.menuState = App::menuState;
        });
        runtime.scenes().LoadScene(0);
    }

    Seen seen;
};

TEST_F(SplashTest, TheStoresAreReadyBeforeTheMenusLoad) {
    // Starts from a state other than MENU, so that the MENU seen later must have been set on the
    // way.
    App::menuState = App::MenuState::CHAR;

    LoadSplash(0.0f);
    Step(2);

    ASSERT_TRUE(seen.built);
    EXPECT_EQ(runtime.scenes().activeScene().buildIndex(), Splash::MENU_SCENE);
    EXPECT_TRUE(seen.inventoryReady);
    EXPECT_TRUE(seen.progressionReady);
    EXPECT_TRUE(seen.firstStartRecorded);
    EXPECT_EQ(seen.menuState, App::MenuState::MENU);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SplashTest, TheTitleStaysUpForItsHoldThenTheMenusReplaceIt) {
    LoadSplash(0.5f);

    Step(20);
    EXPECT_FALSE(seen.built);
    EXPECT_TRUE(platform::Progression::Current().IsInitialized()) << "started at once";

    Step(20);
    EXPECT_TRUE(seen.built);
}

}  // namespace
}  // namespace gillwick
