/*
 * Follows the loading window from the choice of a level, or the way back to the menu, until the
 * scene switches, along with the power-ups sold on it meanwhile. A level load holds at
 * HELD_PROGRESS, the ready sign follows after a fixed number of frames, and then a tap or
 * autoStart lets the scene in. The fixture's helpers stop at different points on that path, so
 * tests can change the inventory before the window opens or step frames one by one.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/WindowParts.h"
#include "core/GameEvents.h"
#include "core/ProgressManager.h"
#include "economy/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/events/Events.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/AsyncOperation.h"
#include "platform/Inventory.h"
#include "ui/ItemsItem.h"
#include "ui/LoadingIndicator.h"
#include "ui/LoadingScreen.h"
#include "ui/MenuFixture.h"

namespace gillwick {
namespace {

using Menu = MenuController;
using Asset = ItemsItem::Asset;

// The first level chosen in the menus and loading behind the loading window.
class LoadingScreenTest : public test::MenuFixture {
  protected:
    // The flag is static and outlives a test, so it is reset both before and after. Left on, it
    // would start levels without a tap in whatever test ran next.
    void SetUp() override { LoadingScreen::autoStart = false; }
    void TearDown() override {
        LoadingScreen::autoStart = false;
        MenuFixture::TearDown();
    }

    LoadingScreen& StartLoadingLevel() {
        OpenLevelMenus();
        return LoadLevel();
    }

    // Kept apart from LoadLevel so that a test can stock the inventory after the menus open and
    // before the loading window reads it.
    void OpenLevelMenus() {
        ProgressManager::NoNeedPolicyForUser();
        OpenMenus();
    }

    LoadingScreen& LoadLevel() {
        // The steps follow the player's path: the world, then the level in it, then the start from
        // the character menu, which opens the loading window.
        Menu().OnWorldSelect(0);
        Menu().OnLevelSelect(0);
        Menu().StartLoadFromCharacter();
        LoadingScreen* screen = Menu().GetMenu<LoadingScreen>();
        EXPECT_NE(screen, nullptr);
        return *screen;
    }

    // Steps until the load holds; the frames it took.
    int StepUntilHeld(LoadingScreen& screen) {
        int frames = 0;
        // The limit of 100 frames keeps a stuck load from hanging the test. Reaching it is not
        // reported here, so it shows up in the caller's checks.
        while (screen.async->progress() < LoadingScreen::HELD_PROGRESS && frames < 100) {
            Step();
            ++frames;
        }
        return frames;
    }

    LoadingScreen& ReadyLevel() {
        LoadingScreen& screen = LoadLevel();
        StepUntilHeld(screen);
        // The sign is due after READY_DELAY_FRAMES; the extra frame is slack.
        Step(LoadingScreen::READY_DELAY_FRAMES + 1);
        EXPECT_TRUE(screen.isReady);
        return screen;
    }

    static ItemsItem& Row(LoadingScreen& screen, Asset asset) {
        for (ItemsItem* row : screen.items) {
            if (row->asset == asset) {
                return *row;
            }
        }
        // A reference has to be returned, so after reporting the failure the first row stands in.
        ADD_FAILURE() << "no row for asset " << static_cast<int>(asset);
        return *screen.items.front();
    }

    static int Balance(std::string_view item) {
        return platform::Inventory::Current().GetBalance(item);
    }

    // Moves the balance by the difference, since the inventory gives and takes amounts: wanting 10
    // with 3 held gives 7. An equal balance is left alone.
    static void SetGems(int gems) {
        platform::Inventory& inventory = platform::Inventory::Current();
        const int held = inventory.GetBalance(Assets::DIAMOND_CURRENCY_ITEM_ID);
        if (held > gems) {
            inventory.Take(Assets::DIAMOND_CURRENCY_ITEM_ID, held - gems);
        } else if (held < gems) {
            inventory.Give(Assets::DIAMOND_CURRENCY_ITEM_ID, gems - held);
        }
    }

    std::string ActiveScene() { return runtime.scenes().activeScene().name(); }
};

TEST_F(LoadingScreenTest, TheWindowOffersTheFourPowerUpsAndHidesTheReadySignUntilTheLevelIsReady) {
    LoadingScreen& screen = StartLoadingLevel();
    ASSERT_EQ(screen.items.size(), 4u);
    EXPECT_EQ(screen.items[0]->GetAsset(), Assets::BIG_ITEM_ID);
    EXPECT_EQ(screen.items[1]->GetAsset(), Assets::GHOST_FISH_ITEM_ID);
    EXPECT_EQ(screen.items[2]->GetAsset(), Assets::TIME_ITEM_ID);
    EXPECT_EQ(screen.items[3]->GetAsset(), Assets::BUFF_ITEM_ID);
    EXPECT_FALSE(screen.ready->activeSelf());
    EXPECT_FALSE(screen.buffs->activeSelf());
    EXPECT_TRUE(screen.indicator->gameObject()->activeSelf());
    EXPECT_EQ(screen.levelTitle->text, "Level 1-1");
    // The rows' prices are compared only after the window has had a frame.
    Step();
    for (ItemsItem* row : screen.items) {
        const platform::StoreItem* item = platform::Inventory::Current().GetItem(row->GetAsset());
        ASSERT_NE(item, nullptr);
        SCOPED_TRACE(row->GetAsset());
        EXPECT_EQ(row->price->text, std::to_string(item->price->amount));
        // The price is on the button that pays it, beside the currency it is paid in.
        const engine::Transform& button = row->button->transform();
        EXPECT_TRUE(row->price->transform()->IsChildOf(button));
        const engine::Transform* currency = button.Find("Currency");
        ASSERT_NE(currency, nullptr);
        EXPECT_EQ(currency->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite(),
                  content::WindowParts::CurrencyArt(item->price->currencyId));
    }
}

TEST_F(LoadingScreenTest, TheReadySignComesTenFramesAfterTheLoadHoldsAndOnlyThenDoesATapStart) {
    LoadingScreen& screen = StartLoadingLevel();
    StepUntilHeld(screen);
    // Covers the frames before the last one of the delay, with a tap before each. The Step after
    // the loop is the one that must bring the sign.
    for (int frame = 1; frame < LoadingScreen::READY_DELAY_FRAMES; ++frame) {
        SCOPED_TRACE(frame);
        screen.ScreenClick();
        Step();
        EXPECT_FALSE(screen.isReady);
        EXPECT_FALSE(screen.ready->activeSelf());
        EXPECT_FALSE(screen.async->allowSceneActivation()) << "a tap before the sign is lost";
    }
    Step();
    EXPECT_TRUE(screen.isReady);
    EXPECT_TRUE(screen.ready->activeSelf());
    EXPECT_TRUE(screen.buffs->activeSelf());
    EXPECT_FALSE(screen.indicator->gameObject()->activeSelf());

    // Also shows that the early taps were not stored up, as one kept for later would start the
    // level during these frames.
    Step(30);
    EXPECT_EQ(ActiveScene(), "menu") << "nothing starts the level but a tap";

    Tap("TapArea");
    EXPECT_EQ(ActiveScene(), "1-1");
}

TEST_F(LoadingScreenTest, WithoutAPlayerTheLevelStartsAsSoonAsItIsReady) {
    LoadingScreen::autoStart = true;
    LoadingScreen& screen = StartLoadingLevel();
    StepUntilHeld(screen);
    // By the last of these frames the level is ready but the menu scene is still active. The
    // switch takes one frame more.
    Step(LoadingScreen::READY_DELAY_FRAMES);
    EXPECT_EQ(ActiveScene(), "menu");
    Step();
    EXPECT_EQ(ActiveScene(), "1-1");
}

TEST_F(LoadingScreenTest, BackToTheMenuSwitchesAsSoonAsTheMenuIsLoaded) {
    ProgressManager::NoNeedPolicyForUser();
    OpenMenus();
    runtime.scenes().LoadScene(LEVEL_SCENE);
    Step();

    engine::Events::Raise(GameEvents::ON_MENU_FROM_GAME);
    LoadingScreen* screen = Menu().GetMenu<LoadingScreen>();
    ASSERT_NE(screen, nullptr);
    // On the way to the menu, activation is allowed from the start, so there is no hold and no tap
    // to wait for.
    EXPECT_TRUE(screen->async->allowSceneActivation());
    EXPECT_EQ(screen->levelTitle->text, "") << "no level is named on the way to the menu";
    int frames = 0;
    // Ten only stops a load that does not finish; the real bound is the four frames checked below.
    while (ActiveScene() != "menu" && frames < 10) {
        Step();
        ++frames;
    }
    EXPECT_EQ(ActiveScene(), "menu");
    EXPECT_LE(frames, 4);
}

TEST_F(LoadingScreenTest, TheBuffIsHeldOnceAndOtherPowerUpsPileUp) {
    OpenLevelMenus();
    LoadingScreen& screen = ReadyLevel();
    SetGems(10);
    const int ghosts = Balance(Assets::GHOST_FISH_ITEM_ID);
    // Kept as the row's text, to show that buying other items leaves this row unchanged.
    const std::string bigs = std::to_string(Balance(Assets::BIG_ITEM_ID));
    ItemsItem& buff = Row(screen, Asset::BUFF);
    ItemsItem& ghost = Row(screen, Asset::GHOST);
    ASSERT_EQ(Balance(Assets::BUFF_ITEM_ID), 0);
    EXPECT_TRUE(buff.button->activeSelf());

    // Three purchases at one gem each bring the ten gems down to seven.
    screen.Buy(*buff.button);
    screen.Buy(*ghost.button);
    screen.Buy(*ghost.button);

    EXPECT_EQ(Balance(Assets::BUFF_ITEM_ID), 1);
    EXPECT_EQ(buff.count->text, "1");
    EXPECT_FALSE(buff.button->activeSelf());
    EXPECT_FALSE(buff.buttonAds->activeSelf());
    // The price sits under the button, so it disappears with it while its own switch may still be
    // on. That is why the hierarchy is asked.
    EXPECT_FALSE(buff.price->gameObject()->activeInHierarchy()) << "no price for what is not sold";
    EXPECT_EQ(Balance(Assets::GHOST_FISH_ITEM_ID), ghosts + 2);
    EXPECT_EQ(ghost.count->text, std::to_string(ghosts + 2));
    EXPECT_TRUE(ghost.button->activeSelf());
    EXPECT_EQ(Balance(Assets::DIAMOND_CURRENCY_ITEM_ID), 7);
    EXPECT_EQ(Row(screen, Asset::BIG).count->text, bigs);
}

TEST_F(LoadingScreenTest, ABuffHeldBeforeTheWindowOpensIsNotOfferedAgain) {
    OpenLevelMenus();
    // Given before the loading window exists, so the row has to find the buff when it opens and
    // not through a purchase.
    platform::Inventory::Current().Give(Assets::BUFF_ITEM_ID, 1);
    LoadingScreen& screen = ReadyLevel();
    Step();
    ItemsItem& buff = Row(screen, Asset::BUFF);
    EXPECT_FALSE(buff.button->activeSelf());
    EXPECT_FALSE(buff.buttonAds->activeSelf());
    EXPECT_TRUE(Row(screen, Asset::TIME).button->activeSelf());
}

TEST_F(LoadingScreenTest, TooFewGemsOpenTheNeedMoneyWindowAndTheLoadGoesOn) {
    LoadingScreen& screen = StartLoadingLevel();
    Step();
    // Emptied while the window is already open, so the purchase has to check the balance at the
    // time of the click.
    SetGems(0);
    const int bigs = Balance(Assets::BIG_ITEM_ID);
    ItemsItem& big = Row(screen, Asset::BIG);

    screen.Buy(*big.button);

    EXPECT_EQ(TopName(), "NeedMoney");
    EXPECT_EQ(Balance(Assets::BIG_ITEM_ID), bigs);
    EXPECT_EQ(big.count->text, std::to_string(bigs));
    // The five extra frames cover what the load still needs before it holds, since the delay is
    // counted from there.
    Step(LoadingScreen::READY_DELAY_FRAMES + 5);
    EXPECT_TRUE(screen.isReady) << "the level loads on under the need-money window";
}

}  // namespace
}  // namespace gillwick
