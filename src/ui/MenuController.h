#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/GameEvents.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Weak.h"
#include "platform/ConsentRegion.h"
#include "ui/Shop.h"
#include "ui/UIBase.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine

namespace gillwick {

class DailyReward;
class DailyRewardCheck;
class HungryController;
class OfferController;
class RateMe;
class Quest;
class SoundManager;

// The one component that opens and closes windows. It keeps them on a stack (only the top one
// takes touches, each one 20 units nearer the camera than the one below), turns the menus'
// events into window changes, opens the right screen after every scene load, runs the consent
// and daily-reward checks at start, and answers the back key. One lives for the whole run;
// others find it as the object "MenuController".
class MenuController : public engine::Behaviour {
  public:
    static constexpr std::string_view OBJECT_NAME = "MenuController";
    // The scene object every window is placed under.
    static constexpr std::string_view UI_OBJECT = "UI";
    // The level object that carries the growth bar's controller.
    static constexpr std::string_view CONTROLLER_OBJECT = "Controller";
    static constexpr int SPLASH_SCENE = 0;
    static constexpr int MENU_SCENE = 1;
    // This build index and every higher one is a level scene.
    static constexpr int FIRST_LEVEL_SCENE = 2;
    // Depth between stacked windows: smaller z is nearer the camera.
    static constexpr int zStep = 20;
    // Seconds of game time between two looks at whether the consent window has closed.
    static constexpr double CONSENT_LOOK_SECONDS = 0.5;
    // A win of this level (the second of its world) is when the rating question may come.
    static constexpr int RATE_LEVEL_INDEX = 1;
    static constexpr std::string_view MENU_SCENE_NAME = "menu";
    // The level camera, and the one layer it keeps showing behind the result windows.
    static constexpr std::string_view GAME_CAMERA = "GameCamera";
    static constexpr std::string_view STAGE_BACKGROUND_LAYER = "Env";
    // The missions' coins per mission met, as a share of the level's coins.
    static constexpr float MISSION_BONUS_SHARE = 0.1f;

    static constexpr std::string_view MAIN_SCREEN = "Prefabs/Menu/MainScreen";
    static constexpr std::string_view SETTINGS = "Prefabs/Menu/Settings";
    static constexpr std::string_view DAILY_REWARD = "Prefabs/Menu/DailyReward";
    static constexpr std::string_view WORLD = "Prefabs/Menu/WorldScreen";
    static constexpr std::string_view UNLOCK_WORLD_WINDOW = "Prefabs/Menu/UnlockWindow";
    static constexpr std::string_view BUY_UNLOCK_WORLD_WINDOW = "Prefabs/Menu/BuyUnlockWindow";
    static constexpr std::string_view SHOP_WINDOW = "Prefabs/Menu/ShopWindow";
    static constexpr std::string_view NEED_MONEY_WINDOW = "Prefabs/Menu/NeedMoney";
    static constexpr std::string_view LEVEL_SCREEN = "Prefabs/Menu/LevelScreen";
    static constexpr std::string_view LEADERBOARD_WINDOW = "Prefabs/Menu/LeaderboardWindow";
    static constexpr std::string_view CHARACTER_SCREEN = "Prefabs/Menu/CharacterScreen";
    static constexpr std::string_view ITEMS_WINDOW = "Prefabs/Menu/ItemsWindow";
    static constexpr std::string_view UNLOCK_FISH_WINDOW = "Prefabs/Menu/UnlockFishWindow";
    static constexpr std::string_view STAT_WINDOW = "Prefabs/Menu/StatWindow";
    static constexpr std::string_view LOADING_WINDOW = "Prefabs/Menu/LoadingWindow";
    static constexpr std::string_view RESULT_WINDOW = "Prefabs/Menu/ResultWindow";
    static constexpr std::string_view GameUI_WINDOW = "Prefabs/Menu/GameUI";
    static constexpr std::string_view GAMEOVER_WINDOW = "Prefabs/Menu/GameOver";
    static constexpr std::string_view RATE_WINDOW = "Prefabs/Menu/RateWindow";
    static constexpr std::string_view ERROR_WINDOW = "Prefabs/Menu/ErrorWindow";
    static constexpr std::string_view FEEDBACK_OFFER_WINDOW = "Prefabs/Menu/FeedbackOfferWindow";
    static constexpr std::string_view CONSENT_WINDOW = "Prefabs/Menu/ContestWIndow";
    static constexpr std::string_view COLOR_OFFER_WINDOW = "Prefabs/Menu/ColorOfferWindow";
    // Asks whether to quit when the back key is pressed on the main screen.
    static constexpr std::string_view QUIT_WINDOW = "Prefabs/Menu/QuitWindow";
    // Opened by the rewarded-advert flow, not by this controller.
    static constexpr std::string_view LOADING_AD_WINDOW = "Prefabs/Menu/LoadingAdWindow";
    static constexpr std::string_view ERROR_AD_SHOW_WINDOW = "Prefabs/Menu/ErrorWindowAdShow";
    // The tutorial's tip windows.
    static constexpr std::string_view ATTENTION_GOLD_FISH =
        "Prefabs/Menu/Tutorial/AttentionGoldFish";
    static constexpr std::string_view ATTENTION_GROW = "Prefabs/Menu/Tutorial/AttentionGrow";
    static constexpr std::string_view ATTENTION_SCALE = "Prefabs/Menu/Tutorial/AttentionScale";
    static constexpr std::string_view ATTENTION_EAT_GOLD_FISH =
        "Prefabs/Menu/Tutorial/AttentionEatGoldFish";
    static constexpr std::string_view ATTENTION_COMBO = "Prefabs/Menu/Tutorial/AttentionCombo";
    static constexpr std::string_view ATTENTION_WINDOWS[] = {
        ATTENTION_GOLD_FISH, ATTENTION_GROW, ATTENTION_SCALE, ATTENTION_EAT_GOLD_FISH,
        ATTENTION_COMBO};

    // A level by zero-based world and level index.
    struct LevelChoice {
        int world = 0;
        int level = 0;
    };

    // Set in the scene.
    engine::Weak<SoundManager> sm;
    // Asked after every won level whether a skin offer is due; may be absent.
    engine::Weak<OfferController> offerController;
    // Counts starts and the first day for the rating question, and asks it after a won second
    // level; may be absent.
    engine::Weak<RateMe> rateMe;
    // Looked up by name when missing: each menu scene brings its own.
    engine::Weak<DailyRewardCheck> dailyRewardCheck;
    // A level to go into on the first arrival in the menus, as if the player had picked it
    // there (the command line's --level); the main screen is not shown then.
    std::optional<LevelChoice> levelAtStart;
    // Found again by name after every scene load.
    engine::Weak<engine::GameObject> UIGo;
    // The running level's growth bar.
    engine::Weak<HungryController> hr;

    // The one menu controller of the run, or null.
    static MenuController* instance();

    ~MenuController() override;

    // --- The window stack ---

    // Opens the window of this resource path on top of the stack (from the preloaded
    // templates when they hold it); null when it did not open.
    engine::GameObject* CreateMenu(std::string_view menu);
    // Null when a window of the template's class is already on the stack.
    engine::GameObject* CreateMenuFromGO(const engine::Template* source);
    // Pops and destroys the top window; the one below takes touches again.
    void DestroyFocusedMenu();
    // The top window is exactly of class T.
    template <class T>
    bool FocusedMenuIs() const {
        return engine::IsExactly<T>(Top());
    }
    // The top window when it is exactly of class T, else null.
    template <class T>
    T* GetMenu() const {
        return FocusedMenuIs<T>() ? static_cast<T*>(Top()) : nullptr;
    }
    // The top window's class derives from T (T itself does not count).
    template <class T>
    bool FocusedMenuIsSubclassOf() const {
        UIBase* top = Top();
        return dynamic_cast<T*>(top) != nullptr && !engine::IsExactly<T>(top);
    }
    // The open windows, bottom first.
    const std::vector<engine::Weak<UIBase>>& windows() const { return stack_; }

    // --- Menu operations, each heard as a game event ---

    void OnSettings();
    void OnSettingsClosed();
    void OnPlayFromMainMenu();
    void ToMainMenu();
    void OnShowDailyReward(int index);
    void OnCloseDailyReward();
    void UnlockWorldClick();
    void CloseUnlockWorldWindow();
    void CloseBuyUnlockWorldWindow();
    void BuyUnlockWorldWindow();
    void NeedMoneyWindow();
    void NeedMoneyWithoutDestroy();
    void OnShopCoin();
    void OnShopGem();
    void OnShopFree();
    void OnCloseShop();
    void OnCloseItems();
    void OnCloseNeedMoneyWindow();
    void OnTopUpCur();
    void OnTopUpForFree();
    void OnWorldSelect(int i);
    void OnLevelSelect(int i);
    void OnBackFromCharacter();
    void OnItemsClick();
    void StartLoadFromCharacter();
    // Opens the loading window and has it load the scene; "menu" switches as soon as it is
    // loaded, a level waits for the player's tap.
    void LoadBehindLoadingWindow(std::string_view scene);
    void OnCloseUnlockFish();
    void OnCreateUnlockFishWindow(const GameEvents::Texts& texts);
    void OnCloseStatsWindow();
    void OnCreateStatsWindow(const GameEvents::Texts& texts);
    void CloseRateWindow();
    void CreateRateWindow();
    void OpenFeedbackOfferWindow();
    void CloseFeedbackOffer();
    void CreateDefaultErrorWindow();
    void CreateCustomErrorWindow(const GameEvents::Texts& texts);
    void CloseErrorWindow();
    void CloseAttention();
    void ShowLeaderboardWindow();
    void CloseLeaderboardWindow();
    void OnGoldInc();
    void OnDiamondInc();
    void OnUiItemClick();
    void CreateSkinOfferWindow(const GameEvents::TextPair& offer);
    void CloseSkinOfferWindow();

    // --- A level's outcome, each heard as a game event ---

    void OnPauseClick();
    void OnResumeClick();
    void OnLevelSuccesfullyFinished();
    void OnLevelFailed();
    // i: the gems a second chance costs.
    void CreateGameOverWindow(int i);
    void OnSkipGameOver();
    void OnSaveMeSuccesfull();
    void OnRestart();
    void OnMenuFromGame();
    void OnNextLevelClick();

    // --- Life cycle ---

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

  private:
    bool IsTheInstance() const { return instance_.Get() == this; }
    UIBase* Top() const;
    // The first window of exactly this class, from the top of the stack down.
    UIBase* GetUIFromStack(const std::type_info& windowClass) const;
    engine::GameObject* GetBaseUI();
    // Whether the top window was made from the template of this resource path.
    bool FocusedMenuCameFrom(std::string_view menu) const;
    void DestroyFocusedMenuFrom(std::string_view menu);
    void Preload(std::initializer_list<std::string_view> menus);
    // Opens the shop showing that tab; nothing when a shop is open already.
    void OpenShopOn(Shop::Currency tab);

    // Hands the keyboard and gamepad focus to the top window.
    void FocusTop();
    void OnSceneLoaded(int buildIndex);
    void OnBackKey();
    void StartChosenLevel(LevelChoice choice);
    void PauseLevel();
    // The running level's mission trackers; null when the level has none.
    std::vector<std::unique_ptr<Quest>>* LevelQuests() const;
    // The level camera shows only the background.
    void HideStage();
    // Leaving a level: the result window if it is on top, then the level display below it.
    void CloseLevelWindows();
    // A run left from the pause menu is not recorded: its mission scores are dropped.
    void DiscardAbandonedRun();
    void ShowGDPR();
    void CloseConsentWindow(bool isAdsPersonalized);
    void CheckEEARegionCallback(platform::ConsentRegion::Status status);
    engine::Routine CheckDailyReward();
    DailyRewardCheck* FindDailyRewardCheck();
    // Puts a window that came through a scene load back on top of the stack.
    void ReturnToTop(UIBase& window);
    // Makes the windows on the stack inert under a new top; the z for it.
    float MakeRoomOnTop(float z);

    // Calls bind(event, handler) for every event this controller listens to.
    template <class Bind>
    void ForEachBinding(Bind&& bind);

    static engine::Weak<MenuController> instance_;
    static std::vector<engine::Weak<UIBase>> stack_;
    int sceneLoadedListener_ = 0;
    // The calendar while it is open; it outlives scene loads until it is taken.
    engine::Weak<DailyReward> dailyRewardWindow_;
};

}  // namespace gillwick
