/*
 * Drives the menu controller through whole frames of the real menu scene and checks what ends up
 * on its window stack. Input arrives as raised events, as taps and back presses sent through the
 * fixture, or as scene loads, and the results are read from the stack, the touch colliders and the
 * static state in App, ProgressManager and the platform services. Anything that steers the first
 * menu load, such as consent, region, language, stored settings or a chosen level, has to be set
 * before the menus are opened. Tests that loop over cases reload the menu scene before each one,
 * so that no case inherits windows from the last.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/MenuScene.h"
#include "core/App.h"
#include "core/GameEvents.h"
#include "core/ProgressManager.h"
#include "economy/Assets.h"
#include "economy/LevelUpStore.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/TouchCollider.h"
#include "level/GameUI.h"
#include "platform/CalendarClock.h"
#include "platform/ConsentRegion.h"
#include "platform/Inventory.h"
#include "platform/Localization.h"
#include "platform/Notifications.h"
#include "services/GoogleAdsHelper.h"
#include "services/SoundManager.h"
#include "ui/DailyReward.h"
#include "ui/ErrorWindow.h"
#include "ui/LoadingScreen.h"
#include "ui/Localize.h"
#include "ui/MainScreen.h"
#include "ui/MenuFixture.h"
#include "ui/SettingsWindow.h"

namespace gillwick {
namespace {

using Menu = MenuController;

// Window classes of the tests' own, one deriving from the other.
class PlainWindow : public UIBase {};
class DerivedWindow : public PlainWindow {};

class MenuControllerTest : public test::MenuFixture {
  protected:
    // The quit request is static state that outlives a test, so it is cleared on both sides: a
    // quit asked for in one test would otherwise show up as a result in the next.
    void SetUp() override { engine::Application::ResetQuit(); }
    void TearDown() override {
        engine::Application::ResetQuit();
        MenuFixture::TearDown();
    }

    // Settled consent, as on every start after the first.
    void OpenSettledMenus() {
        // Has to come before OpenMenus, because the consent check has already run by the time that
        // call returns; ConsentTest reads its outcome straight afterwards.
        ProgressManager::NoNeedPolicyForUser();
        OpenMenus();
    }

    // Depth relative to the window's parent. A smaller z lies nearer to the player, so a window
    // opened on top has a lower value than the one below it.
    static float LocalZ(const UIBase* window) { return window->transform()->localPosition().z; }

    // One entry per touch collider under the window, off ones included. For the windows of
    // RegisterWindow, {true, false, true} stands for Button0, Button1 and Button2, the state in
    // which the template builds them.
    static std::vector<bool> ColliderStates(const UIBase* window) {
        std::vector<bool> states;
        for (auto* collider :
             window->gameObject()->GetComponentsInChildren<engine::TouchCollider>()) {
            states.push_back(collider->enabled());
        }
        return states;
    }

    // A window of class Window at depth z with three buttons, the second one switched off.
    template <class Window>
    void RegisterWindow(const std::string& path, float z) {
        // The depth is captured by value because the builder is kept and run when a window is made
        // from this path, after the parameter of RegisterWindow has gone.
        engine::Resources::Register(path, [z](engine::GameObject& root) {
            root.AddComponent<Window>();
            // x and y are not zero so that a test can tell a window whose z alone was replaced
            // from one whose whole position was reset.
            root.transform().SetLocalPosition({1.0f, 2.0f, z});
            for (int i = 0; i < 3; ++i) {
                auto* button =
                    engine::GameObject::Create("Button" + std::to_string(i), &root.transform());
                // One button is off from the start so that a test can see whether uncovering a
                // window restores each collider's earlier state or simply switches all of them on.
                button->AddComponent<engine::TouchCollider>().SetEnabled(i != 1);
            }
        });
    }
};

// --- The window stack ---

TEST_F(MenuControllerTest, EachWindowOpensTwentyUnitsNearerAndLeavesTheOnesBelowInert) {
    OpenSettledMenus();
    // The depths 7 and 30 fit neither expected result. If the main screen stood at z 0, the two
    // windows would have to land at -20 and -40, whatever their templates say.
    RegisterWindow<PlainWindow>("Test/Plain", 7.0f);
    RegisterWindow<DerivedWindow>("Test/Derived", 30.0f);
    UIBase* main = Top();
    ASSERT_TRUE(Menu().FocusedMenuIs<MainScreen>());

    ASSERT_NE(Menu().CreateMenu("Test/Plain"), nullptr);
    UIBase* plain = Top();
    ASSERT_NE(Menu().CreateMenu("Test/Derived"), nullptr);
    UIBase* derived = Top();

    EXPECT_EQ(Menu().windows().size(), 3u);
    EXPECT_FLOAT_EQ(LocalZ(plain), LocalZ(main) - 20.0f) << "the template's own z counts only "
                                                            "on an empty stack";
    EXPECT_FLOAT_EQ(LocalZ(derived), LocalZ(main) - 40.0f);
    EXPECT_FLOAT_EQ(derived->transform()->localPosition().x, 1.0f);
    EXPECT_EQ(derived->gameObject()->name(), "Derived");
    EXPECT_EQ(derived->transform()->parent()->gameObject()->name(), "UI");
    // Being covered switches off the whole window, while the new top window keeps the states its
    // template gave it.
    EXPECT_EQ(ColliderStates(plain), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(ColliderStates(derived), (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(main->isDisabled);

    // Closing the top window wakes just the one directly below it. The main screen is still
    // covered by the plain window and has to stay disabled until that one goes too.
    Menu().DestroyFocusedMenu();
    EXPECT_EQ(ColliderStates(plain), (std::vector<bool>{true, false, true}))
        << "the button that was off in the template stays off";
    EXPECT_FALSE(plain->isDisabled);
    EXPECT_TRUE(main->isDisabled);
    Menu().DestroyFocusedMenu();
    EXPECT_FALSE(main->isDisabled);
    EXPECT_TRUE(Menu().FocusedMenuIs<MainScreen>());
}

TEST_F(MenuControllerTest, AWindowWhoseClassIsAlreadyOpenDoesNotOpenAgain) {
    OpenSettledMenus();
    RegisterWindow<PlainWindow>("Test/Plain", 0.0f);
    // A second path with the same window class: what decides a refusal is the class of the window
    // and not the path it is loaded from.
    RegisterWindow<PlainWindow>("Test/OtherPlain", 0.0f);
    RegisterWindow<DerivedWindow>("Test/Derived", 0.0f);
    ASSERT_NE(Menu().CreateMenu("Test/Plain"), nullptr);
    // This one opens although its base class is already on the stack, so a derived class does not
    // count as the same window.
    ASSERT_NE(Menu().CreateMenu("Test/Derived"), nullptr);
    // Both child counts are taken after a full frame, so an object that was built for a refused
    // window and removed within that frame does not count as a leftover.
    Step();
    const int objects = engine::GameObject::Find("UI")->transform().childCount();

    EXPECT_EQ(Menu().CreateMenu("Test/OtherPlain"), nullptr) << "same class, deeper in the stack";
    EXPECT_EQ(Menu().CreateMenu("Test/Derived"), nullptr);
    Step();

    EXPECT_EQ(Menu().windows().size(), 3u);
    EXPECT_EQ(TopName(), "Derived");
    EXPECT_EQ(ColliderStates(Top()), (std::vector<bool>{true, false, true}))
        << "a refused window leaves the top one live";
    EXPECT_EQ(engine::GameObject::Find("UI")->transform().childCount(), objects);
}

TEST_F(MenuControllerTest, WindowClassesAreToldApartExactly) {
    OpenSettledMenus();
    RegisterWindow<DerivedWindow>("Test/Derived", 0.0f);
    Menu().CreateMenu("Test/Derived");

    EXPECT_TRUE(Menu().FocusedMenuIs<DerivedWindow>());
    EXPECT_FALSE(Menu().FocusedMenuIs<PlainWindow>());
    EXPECT_TRUE(Menu().FocusedMenuIsSubclassOf<PlainWindow>());
    EXPECT_FALSE(Menu().FocusedMenuIsSubclassOf<DerivedWindow>()) << "not its own subclass";
    // The lookup wants the exact class as well: a DerivedWindow is open, yet asking for its base
    // class finds nothing.
    EXPECT_EQ(Menu().GetMenu<PlainWindow>(), nullptr);
    EXPECT_EQ(Menu().GetMenu<DerivedWindow>(), Top());

    Menu().DestroyFocusedMenu();
    Menu().DestroyFocusedMenu();
    // The stack held two windows, the main screen and the derived one, so this third call meets an
    // empty stack and has to be harmless. The queries after it must answer false and null there.
    Menu().DestroyFocusedMenu();
    EXPECT_FALSE(Menu().FocusedMenuIs<MainScreen>());
    EXPECT_EQ(Menu().GetMenu<MainScreen>(), nullptr);
}

// The main screen's buttons are inert while settings lie over them, and live again after.
TEST_F(MenuControllerTest, SettingsOverTheMainScreenTakeEveryTouchUntilClosed) {
    OpenSettledMenus();
    Listen(GameEvents::PLAY_FROM_MAIN_MENU_CLICKED);
    Listen(GameEvents::SETTINGS_CLICKED);

    Tap("Settings");
    ASSERT_EQ(Heard("SettingsClicked"), 1);
    ASSERT_EQ(TopName(), "Settings");
    EXPECT_TRUE(Menu().FocusedMenuIs<SettingsWindow>());
    EXPECT_FLOAT_EQ(LocalZ(Top()), LocalZ(Menu().windows().front().Get()) - 20.0f);

    // The tap goes through the touch router at the place where Play lies, under the settings
    // window. It must neither reach the covered button nor close the window above it.
    Tap("Play");
    EXPECT_EQ(Heard("PlayFromMainMenuClicked"), 0);
    EXPECT_EQ(TopName(), "Settings");

    Tap("Close");
    EXPECT_EQ(TopName(), "MainScreen");
    Tap("Play");
    EXPECT_EQ(Heard("PlayFromMainMenuClicked"), 1);
    EXPECT_EQ(TopName(), "WorldScreen") << "the world screen replaces the main screen";
    EXPECT_EQ(Menu().windows().size(), 1u);
}

// --- Menu events ---

TEST_F(MenuControllerTest, MenuEventsOpenAndCloseTheirWindows) {
    // Each case compares the whole stack and not just its top, since that is what separates
    // replacing from covering: {"NeedMoney"} against {"MainScreen", "NeedMoney"}.
    struct Case {
        std::string name;
        std::function<void()> raise;
        std::vector<std::string> stack;  // bottom first, after the raise
    };
    namespace E = GameEvents;
    const Case cases[] = {
        {"settings",
         [] { engine::Events::Raise(E::SETTINGS_CLICKED); },
         {"MainScreen", "Settings"}},
        {"play", [] { engine::Events::Raise(E::PLAY_FROM_MAIN_MENU_CLICKED); }, {"WorldScreen"}},
        {"shop", [] { engine::Events::Raise(E::ON_SHOP_GEM); }, {"MainScreen", "ShopWindow"}},
        {"need money replaces", [] { engine::Events::Raise(E::NEED_MONEY_WINDOW); }, {"NeedMoney"}},
        {"need money on top",
         [] { engine::Events::Raise(E::NEED_MONEY_WINDOW_WITHOUT_DESTROY); },
         {"MainScreen", "NeedMoney"}},
        {"level chosen",
         [] { engine::Events::Raise(E::ON_LEVEL_SELECT, 4); },
         {"MainScreen", "CharacterScreen"}},
        {"close current", [] { engine::Events::Raise(E::CLOSE_CURRENT_WINDOW); }, {}},
        {"default error",
         [] { engine::Events::Raise(E::CREATE_DEFAULT_ERROR_WINDOW); },
         {"MainScreen", "ErrorWindow"}},
        {"custom error without texts",
         [] { engine::Events::Raise(E::CREATE_CUSTOM_ERROR_WINDOW, GameEvents::Texts{}); },
         {"MainScreen"}},
        {"the error close of another window",
         [] {
             engine::Events::Raise(E::SETTINGS_CLICKED);
             // The event that closes an error window must leave the top window alone when that is
             // of another kind, so the settings opened a line earlier stay.
             engine::Events::Raise(E::CLOSE_ERROR_WINDOW);
         },
         {"MainScreen", "Settings"}},
        {"consent asked again",
         [] { engine::Events::Raise(E::ON_OPEN_CONSENT); },
         {"MainScreen", "ContestWIndow"}},
    };
    OpenSettledMenus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime.scenes().LoadScene(Menu::MENU_SCENE);
        Step();
        ASSERT_EQ(TopName(), "MainScreen");

        // No frame runs between the raise and the check, so the controller has to change its stack
        // within the event call itself.
        c.raise();

        std::vector<std::string> stack;
        for (const auto& window : Menu().windows()) {
            stack.push_back(window->gameObject()->name());
        }
        EXPECT_EQ(stack, c.stack);
    }
}

TEST_F(MenuControllerTest, ACustomErrorWindowShowsTheTermsItWasGiven) {
    OpenSettledMenus();

    engine::Events::Raise(GameEvents::CREATE_CUSTOM_ERROR_WINDOW,
                          GameEvents::Texts{"ad_not_ready_title", "ad_not_ready_description"});

    auto* error = Menu().GetMenu<ErrorWindow>();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->title->term(), "ad_not_ready_title");
    EXPECT_EQ(error->descr->term(), "ad_not_ready_description");
    error->Close();
    EXPECT_TRUE(Menu().FocusedMenuIs<MainScreen>());
}

TEST_F(MenuControllerTest, TakingTheDailyRewardPlaysTheCoinSoundAndClosesTheWindow) {
    OpenSettledMenus();
    Listen(GameEvents::ON_GOLD_INC);
    engine::Events::Raise(GameEvents::ON_SHOW_DAILY_REWARD, 2);

    // On this window the back key takes the reward instead of merely dismissing it, which is why
    // one gold event is expected along with the close.
    PressBack();

    EXPECT_EQ(Heard("OnGoldInc"), 1);
    EXPECT_EQ(TopName(), "MainScreen");
}

// --- The daily reward ---

// The windows on the stack by name, bottom first.
std::vector<std::string> StackNames(const MenuController& menu) {
    std::vector<std::string> names;
    for (const auto& window : menu.windows()) {
        // An entry whose window has been destroyed gets a name of its own, so a stale entry shows
        // up as a readable mismatch and not as a crash.
        names.push_back(window ? window->gameObject()->name() : std::string("(gone)"));
    }
    return names;
}

class DailyRewardMenuTest : public MenuControllerTest {
  protected:
    // The computer clock stands at noon on the 5th of March 2024.
    void SetUp() override {
        MenuControllerTest::SetUp();
        // A fixed clock makes the day of the calendar and the time of the reminder independent of
        // the machine the tests run on.
        platform::CalendarClock::Current().SetSource([] {
            return std::chrono::sys_days{std::chrono::year{2024} / 3 / 5} + std::chrono::hours{12};
        });
    }
};

TEST_F(DailyRewardMenuTest, AFreshStartOffersTheFirstDayOverTheMainScreenAndTakingItPays) {
    OpenMenus();
    Step(2);
    ASSERT_EQ(StackNames(Menu()), (std::vector<std::string>{"MainScreen", "DailyReward"}));
    auto* calendar = Menu().GetMenu<DailyReward>();
    EXPECT_EQ(calendar->current->transform().localPosition().x,
              calendar->days[0]->transform().localPosition().x);
    Listen(GameEvents::ON_GOLD_INC);

    Tap("Take");

    EXPECT_EQ(StackNames(Menu()), (std::vector<std::string>{"MainScreen"}));
    EXPECT_EQ(Heard("OnGoldInc"), 1);
    // The game starts with 400 gold, as the balance cache test further down shows, so the first
    // day's reward adds 100.
    EXPECT_EQ(platform::Inventory::Current().GetBalance(Assets::GOLD_CURRENCY_ITEM_ID), 500);
    EXPECT_EQ(App::goldCachedBalance.value, 500) << "the balance on screen follows";

    // The menus again the same day: nothing.
    runtime.scenes().LoadScene(Menu::MENU_SCENE);
    // As many frames as the first visit had, one inside OpenMenus and two after it, so the
    // calendar has had the same chance to appear.
    Step(3);
    EXPECT_EQ(StackNames(Menu()), (std::vector<std::string>{"MainScreen"}));
}

TEST_F(DailyRewardMenuTest, TheReminderIsWrittenInThePlayersLanguage) {
    // Replaces the English set by the fixture, and does so before the menus open because the
    // reminder is already pending a few frames later.
    platform::Localization::Current().SetLanguage("ru");
    OpenMenus();
    Step(2);

    const auto pending = platform::Notifications::Current().pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].title, "Вас ждёт награда дня");
    EXPECT_EQ(pending[0].body, "Загляните в Gillwick и заберите сегодняшний подарок.");
    // One day after the fixed clock: noon on the 5th gives noon on the 6th.
    EXPECT_EQ(pending[0].deliverAt,
              std::chrono::sys_days{std::chrono::year{2024} / 3 / 6} + std::chrono::hours{12});
}

TEST_F(DailyRewardMenuTest, InsideTheConsentRegionTheCalendarWaitsForTheConsentWindow) {
    platform::ConsentRegion::Current().SetRegion(platform::ConsentRegion::Status::Inside);
    OpenMenus();
    // Nearly twice the 32 frames that are enough for a check further down, so the calendar is
    // absent because it waits and not because its check has yet to run.
    Step(60);
    ASSERT_EQ(TopName(), "ContestWIndow");

    engine::Events::Raise(GameEvents::CLOSE_CONSENT_WINDOW, false);
    // The check looks every half second of game time.
    Step(32);

    EXPECT_EQ(StackNames(Menu()), (std::vector<std::string>{"MainScreen", "DailyReward"}));
}

TEST_F(DailyRewardMenuTest, NoCalendarOverTheLoadingWindowOfALevelChosenAtStart) {
    content::MenuScene::ChooseLevelAtStart(1, 1);
    OpenMenus();
    Step(5);
    EXPECT_EQ(TopName(), "LoadingWindow");
}

TEST_F(DailyRewardMenuTest, TheCalendarOutlivesSceneLoadsOnTopOfTheNextScreen) {
    ProgressManager::NoNeedPolicyForUser();
    OpenMenus();
    Step(2);
    ASSERT_EQ(TopName(), "DailyReward");
    UIBase* calendar = Top();

    // The load replaces the main screen but not the calendar. The new screen has to slip in below
    // it, already disabled, and the calendar has to stand 20 units nearer than that new screen.
    runtime.scenes().LoadScene(Menu::MENU_SCENE);
    Step(3);
    ASSERT_EQ(StackNames(Menu()), (std::vector<std::string>{"MainScreen", "DailyReward"}));
    EXPECT_EQ(Top(), calendar) << "the same window, not a second one";
    EXPECT_TRUE(Menu().windows()[0]->isDisabled) << "the screen below is inert";
    EXPECT_FLOAT_EQ(LocalZ(calendar), LocalZ(Menu().windows()[0].Get()) - 20.0f);

    runtime.scenes().LoadScene(LEVEL_SCENE);
    Step();
    EXPECT_EQ(StackNames(Menu()), (std::vector<std::string>{"GameUI", "DailyReward"}));

    // The press goes to the calendar on top and not to the level display, so it closes the
    // calendar and no pause window opens.
    PressBack();
    EXPECT_EQ(StackNames(Menu()), (std::vector<std::string>{"GameUI"}));
}

// --- The back key ---

TEST_F(MenuControllerTest, TheBackKeyActsOnTheWindowOnTop) {
    struct Case {
        std::string name;
        std::function<void()> open;
        std::string topAfter;
        bool quits = false;
    };
    // The cases without captures cannot call the fixture's own Menu(), so they reach the
    // controller through its static instance. An empty open leaves the main screen itself as the
    // window under test.
    const Case cases[] = {
        {"the main screen asks before quitting", [] {}, "QuitWindow"},
        {"the quit question quits",
         [] { MenuController::instance()->CreateMenu(Menu::QUIT_WINDOW); }, "QuitWindow", true},
        {"a placeholder closes as its own close control does",
         [] { engine::Events::Raise(GameEvents::SETTINGS_CLICKED); }, "MainScreen"},
        {"the world screen goes back to the main screen",
         [] { engine::Events::Raise(GameEvents::PLAY_FROM_MAIN_MENU_CLICKED); }, "MainScreen"},
        {"any other window is closed",
         [] { engine::Events::Raise(GameEvents::CREATE_DEFAULT_ERROR_WINDOW); }, "MainScreen"},
        {"the advert wait stays",
         [] { MenuController::instance()->CreateMenu(Menu::LOADING_AD_WINDOW); },
         "LoadingAdWindow"},
        {"the level loading window stays",
         [] { MenuController::instance()->CreateMenu(Menu::LOADING_WINDOW); }, "LoadingWindow"},
    };
    OpenSettledMenus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The quit question case leaves a quit request behind, which would fail each case after it
        // that expects none.
        engine::Application::ResetQuit();
        runtime.scenes().LoadScene(Menu::MENU_SCENE);
        Step();
        c.open();

        PressBack();

        EXPECT_EQ(TopName(), c.topAfter);
        EXPECT_EQ(engine::Application::IsQuitRequested(), c.quits);
    }
}

TEST_F(MenuControllerTest, QuittingFromTheMainScreenIsAskedFirst) {
    struct Case {
        std::string name;
        std::function<void()> answer;
        bool quits;
        std::string topAfter;
    };
    // Left of the panel, where only the veil lies.
    const engine::Vec3 beside{-6.5f, 0.0f, 0.0f};
    const Case cases[] = {
        {"the back key again", [this] { PressBack(); }, true, "QuitWindow"},
        {"the quit control", [this] { Tap("Quit"); }, true, "QuitWindow"},
        {"a tap on the panel decides nothing", [this] { Tap("Question"); }, false, "QuitWindow"},
        {"a tap beside the panel", [this, beside] { TapAt(beside); }, false, "MainScreen"},
        {"the stay control", [this] { Tap("Stay"); }, false, "MainScreen"},
    };
    OpenSettledMenus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Application::ResetQuit();
        runtime.scenes().LoadScene(Menu::MENU_SCENE);
        Step();
        PressBack();
        ASSERT_EQ(TopName(), "QuitWindow");
        // Opening the question must not ask for the quit by itself; that is left to the answer.
        EXPECT_FALSE(engine::Application::IsQuitRequested());

        c.answer();

        EXPECT_EQ(engine::Application::IsQuitRequested(), c.quits);
        EXPECT_EQ(TopName(), c.topAfter);
    }
    // Relies on the last case, the stay control, having left the main screen on top. The tap shows
    // that its colliders work again, which the name of the top window alone would not prove.
    Tap("Play");
    EXPECT_EQ(TopName(), "WorldScreen")
        << "the main screen takes taps again once the question goes";
}

TEST_F(MenuControllerTest, TheBackKeyWithNoWindowDoesNothing) {
    OpenSettledMenus();
    // Removes the main screen, the one open window. With it on top the same key press would have
    // opened the quit question.
    Menu().DestroyFocusedMenu();

    PressBack();

    EXPECT_FALSE(engine::Application::IsQuitRequested());
    EXPECT_EQ(Top(), nullptr);
}

// --- Scene loads ---

TEST_F(MenuControllerTest, TheMenuSceneOpensTheScreenOfTheMenuState) {
    struct Case {
        App::MenuState state;
        std::string top;
    };
    const Case cases[] = {
        {App::MenuState::MENU, "MainScreen"},
        {App::MenuState::LEVEL, "WorldScreen"},
        {App::MenuState::CHAR, "CharacterScreen"},
    };
    OpenSettledMenus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        App::menuState = c.state;
        App::currentWorld = 1;
        App::currentLevelIndex = 4;
        App::cachedRescources.clear();
        // The cleared cache, the stopped time and the odd speed are what an earlier level might
        // leave behind. Loading the menu has to put all three right, so each starts out wrong on
        // purpose.
        engine::Time::SetTimeScale(0.0f);
        App::lastSpeed = 0.3f;

        runtime.scenes().LoadScene(Menu::MENU_SCENE);
        Step();

        EXPECT_EQ(TopName(), c.top);
        EXPECT_EQ(Menu().windows().size(), 1u) << "the old scene's windows are gone";
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(App::lastSpeed, 1.0f);
        EXPECT_EQ(App::cachedRescources.size(), 3u);
        EXPECT_TRUE(App::cachedRescources.contains(Menu::WORLD));
        EXPECT_TRUE(App::cachedRescources.contains(Menu::CHARACTER_SCREEN));
        EXPECT_TRUE(App::cachedRescources.contains(Menu::SHOP_WINDOW));
    }
    // Holds after the last case, the character screen, and ties the current level to world index 1
    // and level index 4 set in the loop.
    EXPECT_EQ(App::currentLevel, LevelUpStore::GetLevelByIndex(1, 4));
}

TEST_F(MenuControllerTest, ALevelSceneGetsTheLevelMusicAndTheLevelDisplay) {
    OpenSettledMenus();
    SoundManager* sounds = SoundManager::instance();
    ASSERT_NE(sounds, nullptr);
    Step();
    ASSERT_EQ(sounds->music->clip, sounds->menuMusic);

    runtime.scenes().LoadScene(LEVEL_SCENE);
    Step();

    EXPECT_EQ(MenuController::instance(), &Menu()) << "the controller is kept";
    EXPECT_EQ(TopName(), "GameUI");
    EXPECT_EQ(Top()->transform()->parent()->gameObject()->name(), "UI");
    // The display belongs to the level's own scene and so goes away with it, while the controller
    // that opened it is kept across loads.
    EXPECT_EQ(Top()->gameObject()->scene(), &runtime.scenes().activeScene());
    EXPECT_EQ(sounds->music->clip, sounds->gameMusic);
    EXPECT_EQ(App::cachedRescources.size(), 2u);
    EXPECT_TRUE(App::cachedRescources.contains(Menu::RESULT_WINDOW));
    EXPECT_TRUE(App::cachedRescources.contains(Menu::GAMEOVER_WINDOW));
    EXPECT_TRUE(Menu().FocusedMenuIs<GameUI>());
    // The fixture's level is empty, so the display's power-up buttons and ability bar find
    // nothing to serve; nothing else may complain.
    for (const std::string& error : errors) {
        bool piece = error.starts_with("Spell '") || error.starts_with("Slowdown '") ||
                     error.starts_with("Ability '");
        EXPECT_TRUE(piece) << error;
    }
}

// The back key and the background both pause a level the way its pause button does.
TEST_F(MenuControllerTest, InALevelTheBackKeyAndTheBackgroundPauseIt) {
    OpenSettledMenus();
    runtime.scenes().LoadScene(LEVEL_SCENE);
    Step();
    Listen(GameEvents::ON_PAUSE_CLICK);

    PressBack();
    EXPECT_EQ(Heard("OnPauseClick"), 1);
    EXPECT_EQ(TopName(), "ResultWindow");
    // Resuming removes the result window. The level display has to be back on top before the next
    // pause can be tested.
    engine::Events::Raise(GameEvents::ON_RESUME_GAME);
    ASSERT_TRUE(Menu().FocusedMenuIs<GameUI>());

    runtime.SendApplicationPause(true);
    EXPECT_EQ(Heard("OnPauseClick"), 2);
    // Coming back from the background raises no further pause, so the count stays at 2. The coin
    // shop below then brings it to 3, because opening it inside a level pauses the game as well.
    runtime.SendApplicationPause(false);
    EXPECT_EQ(Heard("OnPauseClick"), 2);
    engine::Events::Raise(GameEvents::ON_RESUME_GAME);

    engine::Events::Raise(GameEvents::ON_SHOP_COIN);
    EXPECT_EQ(Heard("OnPauseClick"), 3);
    EXPECT_EQ(TopName(), "ShopWindow");
}

TEST_F(MenuControllerTest, TheBackgroundInTheMenusPausesNothing) {
    OpenSettledMenus();
    Listen(GameEvents::ON_PAUSE_CLICK);

    runtime.SendApplicationPause(true);
    runtime.SendApplicationPause(false);
    engine::Events::Raise(GameEvents::ON_SHOP_COIN);

    EXPECT_EQ(Heard("OnPauseClick"), 0);
    EXPECT_EQ(TopName(), "ShopWindow");
}

TEST_F(MenuControllerTest, ALaterMenuLoadKeepsTheFirstControllerSoundManagerAndAdvertHelper) {
    OpenSettledMenus();
    MenuController* first = &Menu();
    SoundManager* sounds = SoundManager::instance();
    GoogleAdsHelper* helper = GoogleAdsHelper::Find();
    ASSERT_NE(helper, nullptr);
    Listen(GameEvents::SETTINGS_CLICKED);

    // Going through the level and back builds the menu scene a second time, and whatever that
    // build brings along has to give way to the objects kept from the first.
    runtime.scenes().LoadScene(LEVEL_SCENE);
    Step();
    runtime.scenes().LoadScene(Menu::MENU_SCENE);
    Step(2);

    EXPECT_EQ(MenuController::instance(), first);
    EXPECT_EQ(SoundManager::instance(), sounds);
    EXPECT_EQ(GoogleAdsHelper::Find(), helper);
    // The controller, the sound manager and the advert helper, one root each; a surviving
    // duplicate would raise the number.
    EXPECT_EQ(runtime.scenes().keptScene().rootCount(), 3);
    EXPECT_EQ(TopName(), "MainScreen");
    engine::Events::Raise(GameEvents::SETTINGS_CLICKED);
    EXPECT_EQ(Menu().windows().size(), 2u) << "one controller hears the event, once";
}

// The command line's level: straight from the menus into the level scene.
TEST_F(MenuControllerTest, ALevelChosenAtStartIsLoadedThroughTheLoadingWindow) {
    // World and level are counted from one here but from zero in App, so 1 and 1 become the
    // indexes 0 and 0 and lead to the scene "1-1".
    content::MenuScene::ChooseLevelAtStart(1, 1);
    ProgressManager::NoNeedPolicyForUser();

    OpenMenus();

    EXPECT_EQ(App::currentWorld, 0);
    EXPECT_EQ(App::currentLevelIndex, 0);
    EXPECT_EQ(App::currentLevel, LevelUpStore::GetLevelByIndex(0, 0));
    EXPECT_EQ(TopName(), "LoadingWindow");
    EXPECT_EQ(Menu().windows().size(), 1u) << "the character screen made way for it";
    EXPECT_TRUE(App::cachedRescources.empty());
    Step(20);
    EXPECT_EQ(runtime.scenes().activeScene().name(), "menu") << "the level waits for a tap";
    auto* loading = Menu().GetMenu<LoadingScreen>();
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(loading->isReady);
    // Twenty frames have made the window ready without leaving the menu scene. The click is what
    // releases the level, and the following frame switches to it.
    loading->ScreenClick();
    Step();
    EXPECT_EQ(runtime.scenes().activeScene().name(), "1-1");

    runtime.scenes().LoadScene(Menu::MENU_SCENE);
    Step();
    EXPECT_EQ(TopName(), "MainScreen") << "only the first arrival goes on into the level";
}

TEST_F(MenuControllerTest, ALevelChosenAtStartThatDoesNotExistOpensTheMenus) {
    // No level 2-15 exists, so the choice is dropped with a single error that names it, and the
    // menus open as usual.
    content::MenuScene::ChooseLevelAtStart(2, 15);
    ProgressManager::NoNeedPolicyForUser();

    OpenMenus();

    EXPECT_EQ(TopName(), "MainScreen");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("2-15"), std::string::npos) << errors[0];
}

// --- Start: settings, balances and consent ---

TEST_F(MenuControllerTest, CreationLoadsTheSettingsAndStartLoadsTheBalanceCache) {
    // Written before the menus open, because the controller copies the stored settings into App
    // when it is created.
    ProgressManager::SetMusicVolume(0.0f);
    ProgressManager::SetSoundVolume(0.25f);
    ProgressManager::SetControlTilt(true);

    OpenSettledMenus();

    EXPECT_EQ(App::musicVolume, 0.0f);
    EXPECT_EQ(App::soundVolume, 0.25f);
    EXPECT_TRUE(App::isTilt);
    // The stage is 5 high, and 5 times 16/9 is 80/9, about 8.89, the width that goes with a 16 to
    // 9 screen.
    EXPECT_NEAR(App::stageDimensions.x, 80.0f / 9.0f, 1e-4);
    EXPECT_NEAR(App::stageDimensions.y, 5.0f, 1e-4);
    EXPECT_EQ(App::goldCachedBalance.value, 400);
    EXPECT_EQ(App::diamondCachedBalance.value, 3);
}

struct ConsentCase {
    platform::ConsentRegion::Status region;
    bool asked;
};

// Joins the menu fixture with googletest's parameter interface, which gives the test body
// GetParam().
class ConsentTest : public MenuControllerTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentTest, TheConsentQuestionIsAskedOnlyInsideTheRegion) {
    ASSERT_TRUE(ProgressManager::IsPolicyNeedToShow()) << "a first start";
    platform::ConsentRegion::Current().SetRegion(GetParam().region);

    OpenMenus();

    if (!GetParam().asked) {
        EXPECT_EQ(TopName(), "MainScreen");
        EXPECT_FALSE(ProgressManager::IsPolicyNeedToShow()) << "settled without asking";
        // Without a question there is no window to answer, so the rest applies to the asked case
        // alone.
        return;
    }
    ASSERT_EQ(Menu().windows().size(), 2u);
    EXPECT_EQ(TopName(), "ContestWIndow");
    // Showing the question does not settle it; the policy counts as open until the player taps Ok.
    EXPECT_TRUE(ProgressManager::IsPolicyNeedToShow());

    Tap("Ok");

    EXPECT_EQ(TopName(), "MainScreen");
    EXPECT_FALSE(ProgressManager::IsPolicyNeedToShow());
}

// A region that could not be determined is treated like one outside: no question, and the policy
// is settled at once.
INSTANTIATE_TEST_SUITE_P(
    Regions, ConsentTest,
    ::testing::Values(ConsentCase{platform::ConsentRegion::Status::Inside, true},
                      ConsentCase{platform::ConsentRegion::Status::Outside, false},
                      ConsentCase{platform::ConsentRegion::Status::Undetermined, false}));

}  // namespace
}  // namespace gillwick
