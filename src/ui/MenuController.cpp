/*
 * Runs the game's windows as one stack: events reach the handlers here, which open, close and fill
 * windows. CreateMenu instantiates a template, disables the windows below and pushes the new one;
 * DestroyFocusedMenu pops it and wakes the one underneath. App carries the chosen world, level and
 * menu state across scene loads, and OnSceneLoaded reads that state to pick the first screen.
 * Pausing, failing and finishing a level also go through here, each bringing the quests up to date
 * before the result window opens. Awake must have settled the single instance before OnEnable
 * binds the events.
 */
#include "ui/MenuController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "content/LayerTable.h"
#include "core/App.h"
#include "core/ProgressManager.h"
#include "economy/Assets.h"
#include "economy/DailyRewardCheck.h"
#include "economy/LevelUpStore.h"
#include "economy/OfferController.h"
#include "engine/core/FirstInstance.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/events/Events.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "engine/ui/FocusNavigator.h"
#include "level/GameUI.h"
#include "level/HungryController.h"
#include "level/Quest.h"
#include "level/QuestManager.h"
#include "level/TimeQuest.h"
#include "platform/Inventory.h"
#include "platform/Level.h"
#include "platform/RewardedAds.h"
#include "platform/Score.h"
#include "services/MyAnalytics.h"
#include "services/SoundManager.h"
#include "ui/Attention.h"
#include "ui/CharacterScreen.h"
#include "ui/ContestWindow.h"
#include "ui/DailyReward.h"
#include "ui/ErrorWindow.h"
#include "ui/GameOverScreen.h"
#include "ui/LoadingScreen.h"
#include "ui/LoadingWindow.h"
#include "ui/MainScreen.h"
#include "ui/QuitWindow.h"
#include "ui/RateMe.h"
#include "ui/ResultScreen.h"
#include "ui/SettingsWindow.h"
#include "ui/Shop.h"
#include "ui/SkinOfferWindow.h"
#include "ui/StatWindow.h"
#include "ui/UnlockFish.h"
#include "ui/WorldScreen.h"

namespace gillwick {
namespace {

// The name a window gets from its template: the last part of the resource path.
std::string_view TemplateName(std::string_view path) {
    // "a/b/Shop" gives "Shop"; a path without a slash is already the name and comes back whole.
    // The view points into the caller's text, so it must not outlive it.
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A level scene is named by its world and level numbers as the player counts them: "1-1".
std::string LevelSceneName(int world, int level) {
    // Both indexes count from zero, so world 0 and level 3 give "1-4".
    return std::to_string(world + 1) + "-" + std::to_string(level + 1);
}

}  // namespace

engine::Weak<MenuController> MenuController::instance_;
// The back of the vector is the top window. Entries are weak because a window can die without
// being popped, so each reader has to allow for an entry that points at nothing.
std::vector<engine::Weak<UIBase>> MenuController::stack_;

MenuController* MenuController::instance() {
    return instance_.Get();
}

MenuController::~MenuController() = default;

// --- The window stack ---

engine::GameObject* MenuController::CreateMenu(std::string_view menu) {
    auto cached = App::cachedRescources.find(menu);
    // A cached entry holding null counts as not cached, and the template is loaded afresh.
    if (cached != App::cachedRescources.end() && cached->second != nullptr) {
        return CreateMenuFromGO(cached->second);
    }
    return CreateMenuFromGO(engine::Resources::Load(menu));
}

engine::GameObject* MenuController::CreateMenuFromGO(const engine::Template* source) {
    if (source == nullptr) {
        return nullptr;
    }
    engine::GameObject* root = GetBaseUI();
    // The window is made under a switched-off holder, so that none of its behaviours wakes
    // before it is placed, nor at all when it may not open.
    engine::GameObject* holder = engine::GameObject::Create("Opening", &root->transform());
    holder->SetActive(false);
    engine::GameObject* window = engine::Object::Instantiate(source, &holder->transform());
    UIBase* ui = window->GetComponent<UIBase>();
    // One window of a class at a time: if the same class is already on the stack, the new copy
    // goes away together with its holder and the caller gets null. This is tested before
    // MakeRoomOnTop, so a refused window leaves the ones below untouched.
    if (ui != nullptr && GetUIFromStack(typeid(*ui)) != nullptr) {
        engine::Object::Destroy(holder);
        return nullptr;
    }

    engine::Vec3 place = window->transform().localPosition();
    // Disables the windows below as well as working out the depth, so it belongs after the last
    // point where opening can be refused.
    place.z = MakeRoomOnTop(place.z);
    window->transform().SetLocalPosition(place);
    // FocusedMenuCameFrom recognises a window by its object's name, so the copy must carry exactly
    // the template's name.
    window->SetName(source->name());
    // The window has to leave the holder before the holder is destroyed, or it would be destroyed
    // with it.
    window->transform().SetParent(&root->transform(), false);
    engine::Object::Destroy(holder);

    if (ui == nullptr) {
        engine::Log::Error("The window template '" + source->path() +
                           "' has no window component at its root; the window is shown but "
                           "not put on the window stack");
        return window;
    }
    // The window is pushed before FocusTop runs, because FocusTop takes its scope from whatever is
    // on top.
    ui->templatePath = source->path();
    stack_.emplace_back(ui);
    FocusTop();
    return window;
}

float MenuController::MakeRoomOnTop(float z) {
    if (stack_.empty()) {
        return z;
    }
    // A window already disabled is passed over: saving it again would replace its remembered state
    // with the disabled one, and LoadLastState would then have nothing lively to bring back.
    for (const engine::Weak<UIBase>& below : stack_) {
        if (below && !below->isDisabled) {
            below->SaveCurrentState();
            below->DisableCurrentState();
        }
    }
    UIBase* top = Top();
    // Each window sits one zStep nearer than the one under it: with the top at -20 and a step of
    // 10, the new one gets -30. An empty stack, or a top entry whose window is gone, leaves the
    // given depth as it was.
    return top != nullptr ? top->transform()->localPosition().z - static_cast<float>(zStep) : z;
}

void MenuController::DestroyFocusedMenu() {
    if (stack_.empty()) {
        return;
    }
    // The entry is popped before the window is destroyed, so that Top() below already means the
    // window underneath. An entry whose window has died is simply removed.
    engine::Weak<UIBase> popped = stack_.back();
    stack_.pop_back();
    if (popped) {
        engine::Object::Destroy(popped->gameObject());
    }
    // Only the new top wakes; windows deeper down stay disabled until their own turn comes.
    if (UIBase* top = Top()) {
        top->LoadLastState();
    }
    FocusTop();
}

void MenuController::FocusTop() {
    auto& focus = engine::Runtime::Current().Service<engine::FocusNavigator>();
    UIBase* top = Top();
    // In a level the keys steer the fish; the level's own buttons are for fingers.
    if (top == nullptr || FocusedMenuIs<GameUI>()) {
        // A null scope takes key focus away from the windows altogether, both in a level and when
        // no window is open.
        focus.SetScope(nullptr);
        return;
    }
    // The first focus is asked for through a weak reference, because the navigator keeps this
    // function and may call it after the window has been destroyed; it then gets null.
    focus.SetScope(top->gameObject(), [window = engine::Weak<UIBase>(top)]() {
        return window ? window->FirstFocus() : nullptr;
    });
}

UIBase* MenuController::Top() const {
    // Null has two meanings here: the stack is empty, or its last entry points to a window that is
    // already gone.
    return stack_.empty() ? nullptr : stack_.back().Get();
}

UIBase* MenuController::GetUIFromStack(const std::type_info& windowClass) const {
    // Searches from the top down and compares exact classes, so a window derived from the wanted
    // class does not match. Dead entries are skipped.
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
        UIBase* window = it->Get();
        if (window != nullptr && typeid(*window) == windowClass) {
            return window;
        }
    }
    return nullptr;
}

engine::GameObject* MenuController::GetBaseUI() {
    // The root is looked up again only when the remembered one has died, as it does with its
    // scene.
    if (!UIGo) {
        UIGo = engine::GameObject::Find(UI_OBJECT);
    }
    if (!UIGo) {
        // A scene without a window root gets one, so windows still die with their scene.
        UIGo = engine::GameObject::Create(std::string(UI_OBJECT));
    }
    return UIGo.Get();
}

bool MenuController::FocusedMenuCameFrom(std::string_view menu) const {
    const UIBase* top = Top();
    // Compares names and not classes, which tells apart windows that come from different
    // templates.
    return top != nullptr && top->gameObject()->name() == TemplateName(menu);
}

void MenuController::DestroyFocusedMenuFrom(std::string_view menu) {
    // A close event may arrive when another window is on top; the check keeps it from popping that
    // one.
    if (FocusedMenuCameFrom(menu)) {
        DestroyFocusedMenu();
    }
}

void MenuController::Preload(std::initializer_list<std::string_view> menus) {
    // The cache holds the templates of one scene at a time: whatever the previous scene preloaded
    // is dropped first.
    App::cachedRescources.clear();
    for (std::string_view menu : menus) {
        App::cachedRescources.insert_or_assign(std::string(menu), engine::Resources::Load(menu));
    }
}

// --- Menu operations ---

void MenuController::OnSettings() {
    CreateMenu(SETTINGS);
}

void MenuController::OnSettingsClosed() {
    DestroyFocusedMenu();
}

void MenuController::OnPlayFromMainMenu() {
    // Pops whatever is on top, which is expected to be the main screen, before the world screen
    // takes its place.
    DestroyFocusedMenu();
    if (engine::GameObject* window = CreateMenu(WORLD)) {
        if (auto* screen = window->GetComponent<WorldScreen>()) {
            screen->SetWorld();
        }
    }
}

void MenuController::ToMainMenu() {
    DestroyFocusedMenu();
    CreateMenu(MAIN_SCREEN);
}

void MenuController::OnShowDailyReward(int index) {
    engine::GameObject* window = CreateMenu(DAILY_REWARD);
    // If a calendar is already open, CreateMenu returns null; the remembered window and its day
    // then stay as they are.
    if (auto* calendar = window != nullptr ? window->GetComponent<DailyReward>() : nullptr) {
        dailyRewardWindow_ = calendar;
        calendar->SetCurrentDay(index);
    }
}

void MenuController::OnCloseDailyReward() {
    // OnGoldInc listens to this event and plays the coin sound.
    engine::Events::Raise(GameEvents::ON_GOLD_INC);
    DestroyFocusedMenu();
    // The bonus is paid by the scene's DailyRewardCheck and not by the window, so closing the
    // calendar where there is none pays nothing and leaves a warning in the log.
    if (DailyRewardCheck* check = FindDailyRewardCheck()) {
        check->SetBonus();
    } else {
        engine::Log::Warning(
            "daily reward: the calendar was closed where no menu scene checks "
            "the day; nothing is paid");
    }
}

DailyRewardCheck* MenuController::FindDailyRewardCheck() {
    // The checker is remembered but belongs to a scene, so it is searched for again once the old
    // one is gone. The result is null where the scene has no such object.
    if (!dailyRewardCheck) {
        engine::GameObject* object = engine::GameObject::Find(DailyRewardCheck::OBJECT_NAME);
        dailyRewardCheck = object != nullptr ? object->GetComponent<DailyRewardCheck>() : nullptr;
    }
    return dailyRewardCheck.Get();
}

void MenuController::ReturnToTop(UIBase& window) {
    engine::Vec3 place = window.transform()->localPosition();
    // The window must not be on the stack when this is called, or it would be listed twice;
    // OnSceneLoaded empties the stack beforehand.
    place.z = MakeRoomOnTop(place.z);
    window.transform()->SetLocalPosition(place);
    // The window may have been covered, and so disabled, before the load. On top again, it needs
    // its saved state back.
    if (window.isDisabled) {
        window.LoadLastState();
    }
    stack_.emplace_back(&window);
    FocusTop();
}

void MenuController::UnlockWorldClick() {
    CreateMenu(UNLOCK_WORLD_WINDOW);
}

void MenuController::CloseUnlockWorldWindow() {
    DestroyFocusedMenu();
}

void MenuController::CloseBuyUnlockWorldWindow() {
    DestroyFocusedMenu();
}

void MenuController::BuyUnlockWorldWindow() {
    // Replaces the window on top, whereas NeedMoneyWithoutDestroy leaves the current one in place
    // under the new one.
    DestroyFocusedMenu();
    CreateMenu(BUY_UNLOCK_WORLD_WINDOW);
}

void MenuController::NeedMoneyWindow() {
    DestroyFocusedMenu();
    CreateMenu(NEED_MONEY_WINDOW);
}

void MenuController::NeedMoneyWithoutDestroy() {
    CreateMenu(NEED_MONEY_WINDOW);
}

void MenuController::OnShopCoin() {
    App::SyncCachedWithDB();
    // A pause is raised only when the level display itself is on top; over a pause window or in
    // the menus the shop just opens. The currency tabs differ only in the value given to
    // OpenShopOn.
    if (FocusedMenuIs<GameUI>()) {
        PauseLevel();
    }
    OpenShopOn(Shop::Currency::GOLD);
}

void MenuController::OnShopGem() {
    App::SyncCachedWithDB();
    if (FocusedMenuIs<GameUI>()) {
        PauseLevel();
    }
    OpenShopOn(Shop::Currency::GEM);
}

void MenuController::OnShopFree() {
    App::SyncCachedWithDB();
    OpenShopOn(Shop::Currency::FREE);
}

void MenuController::OpenShopOn(Shop::Currency tab) {
    // With a shop already open CreateMenu returns null, and the open shop keeps the tab it shows.
    if (engine::GameObject* window = CreateMenu(SHOP_WINDOW)) {
        if (auto* shop = window->GetComponent<Shop>()) {
            shop->SetFocusTo(tab);
        }
    }
}

void MenuController::OnCloseShop() {
    DestroyFocusedMenuFrom(SHOP_WINDOW);
}

void MenuController::OnCloseItems() {
    DestroyFocusedMenu();
}

void MenuController::OnCloseNeedMoneyWindow() {
    DestroyFocusedMenu();
}

void MenuController::OnTopUpCur() {
    // The asking window goes first, so that OnShopGem sees what was beneath it and can pause a
    // level if that was the level display.
    DestroyFocusedMenu();
    OnShopGem();
}

void MenuController::OnTopUpForFree() {
    DestroyFocusedMenu();
    OnShopFree();
}

void MenuController::OnWorldSelect(int i) {
    // OnLevelSelect looks the level up in this world, so the world has to be chosen first.
    App::currentWorld = i;
}

void MenuController::OnLevelSelect(int i) {
    // The world screen is closed only if it is on top, because this also runs where none is open:
    // after a menu scene load in the CHAR state and from StartChosenLevel.
    DestroyFocusedMenuFrom(WORLD);
    App::currentLevelIndex = i;
    App::currentLevel = LevelUpStore::GetLevelByIndex(App::currentWorld, i);
    CreateMenu(CHARACTER_SCREEN);
}

void MenuController::OnBackFromCharacter() {
    DestroyFocusedMenu();
    // Also the way the menu scene opens in the LEVEL state. The stack is then empty, so the pop
    // above does nothing and the world screen appears on its level grid.
    if (engine::GameObject* window = CreateMenu(WORLD)) {
        if (auto* screen = window->GetComponent<WorldScreen>()) {
            screen->SetLevel();
        }
    }
}

void MenuController::OnItemsClick() {
    CreateMenu(ITEMS_WINDOW);
}

void MenuController::StartLoadFromCharacter() {
    // The preloaded templates belong to the scene being left, so the cache lets go of them before
    // the load.
    App::cachedRescources.clear();
    // Takes away the character screen. After OnRestart the level's windows have been closed
    // already, and on an empty stack this does nothing.
    DestroyFocusedMenu();
    LoadBehindLoadingWindow(LevelSceneName(App::currentWorld, App::currentLevelIndex));
}

void MenuController::LoadBehindLoadingWindow(std::string_view scene) {
    // The loading screen itself starts the load, so it must be open first. If it did not open, the
    // scene is loaded directly below, and the player still gets there without the window.
    CreateMenu(LOADING_WINDOW);
    if (auto* screen = GetMenu<LoadingScreen>()) {
        screen->Load(scene);
        return;
    }
    engine::Log::Error("MenuController: the loading window did not open; '" + std::string(scene) +
                       "' loads without it");
    engine::Runtime::Current().scenes().LoadSceneAsync(scene);
}

void MenuController::OnCloseUnlockFish() {
    DestroyFocusedMenu();
}

void MenuController::OnCreateUnlockFishWindow(const GameEvents::Texts& texts) {
    // The event carries plain texts whose meaning lies in their order: price, then name. With
    // fewer than two nothing opens; further ones are ignored.
    if (texts.size() < 2) {
        engine::Log::Error(
            "MenuController: OnCreateUnlockFishWindow wants a price and a name, got " +
            std::to_string(texts.size()) + " texts");
        return;
    }
    CreateMenu(UNLOCK_FISH_WINDOW);
    if (auto* window = GetMenu<UnlockFish>()) {
        window->SetPrice(texts[0]);
        window->SetName(texts[1]);
    }
}

void MenuController::OnCloseStatsWindow() {
    DestroyFocusedMenu();
}

void MenuController::OnCreateStatsWindow(const GameEvents::Texts& texts) {
    // Order matters here as well: title, description, price. The count is checked before the
    // window is made, so a short list leaves no half-filled window behind.
    if (texts.size() < 3) {
        engine::Log::Error(
            "MenuController: OnCreateStatsWindow wants a title, a description and a price, got " +
            std::to_string(texts.size()) + " texts");
        return;
    }
    CreateMenu(STAT_WINDOW);
    if (auto* window = GetMenu<StatWindow>()) {
        window->SetTitle(texts[0]);
        window->SetDescription(texts[1]);
        window->SetPrice(texts[2]);
    }
}

void MenuController::CloseRateWindow() {
    DestroyFocusedMenuFrom(RATE_WINDOW);
}

void MenuController::CreateRateWindow() {
    CreateMenu(RATE_WINDOW);
}

void MenuController::OpenFeedbackOfferWindow() {
    CreateMenu(FEEDBACK_OFFER_WINDOW);
}

void MenuController::CloseFeedbackOffer() {
    DestroyFocusedMenuFrom(FEEDBACK_OFFER_WINDOW);
}

void MenuController::CreateDefaultErrorWindow() {
    CreateMenu(ERROR_WINDOW);
}

void MenuController::CreateCustomErrorWindow(const GameEvents::Texts& texts) {
    // The first text is the title and is required, the second is the description and may be left
    // out. With none at all, no window opens.
    if (texts.empty()) {
        return;
    }
    engine::GameObject* window = CreateMenu(ERROR_WINDOW);
    ErrorWindow* error = window != nullptr ? window->GetComponent<ErrorWindow>() : nullptr;
    if (error == nullptr) {
        return;
    }
    error->SetTittle(texts[0]);
    if (texts.size() > 1) {
        error->SetDescription(texts[1]);
    }
}

void MenuController::CloseErrorWindow() {
    // An error window that is no longer on top is left alone, so a late close event cannot take
    // another window with it.
    if (FocusedMenuIs<ErrorWindow>()) {
        DestroyFocusedMenu();
    }
}

void MenuController::CloseAttention() {
    if (FocusedMenuIs<Attention>()) {
        DestroyFocusedMenu();
    }
}

void MenuController::ShowLeaderboardWindow() {}

void MenuController::CloseLeaderboardWindow() {
    DestroyFocusedMenuFrom(LEADERBOARD_WINDOW);
}

void MenuController::OnGoldInc() {
    // The sound manager may not be set; the event then passes silently. The other sound handlers
    // follow the same rule.
    if (sm) {
        sm->OnSound(sm->coinSound);
    }
}

void MenuController::OnDiamondInc() {
    if (sm) {
        sm->OnSound(sm->diamondSound);
    }
}

void MenuController::OnUiItemClick() {
    if (sm) {
        sm->OnSound(sm->otherMenuSound);
    }
}

void MenuController::CreateSkinOfferWindow(const GameEvents::TextPair& offer) {
    CreateMenu(COLOR_OFFER_WINDOW);
    if (auto* window = GetMenu<SkinOfferWindow>()) {
        window->FillWindow(offer);
    }
}

void MenuController::CloseSkinOfferWindow() {
    // A loading window may lie over the offer. It has to go first, because the offer is closed
    // only when it is on top.
    if (FocusedMenuIs<LoadingWindow>()) {
        DestroyFocusedMenu();
    }
    DestroyFocusedMenuFrom(COLOR_OFFER_WINDOW);
}

// --- A level's outcome ---

namespace {

// Play time as a clock shows it, in whole seconds: "0:07", "4:05", "12:30".
std::string ClockReading(double seconds) {
    // Fractions are cut off and negative times count as zero: 245.9 becomes 245, which reads
    // "4:05". Hours are not split off, so 3725 seconds read "62:05".
    const auto whole = static_cast<long long>(std::max(0.0, std::floor(seconds)));
    std::array<char, 32> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%lld:%02lld", whole / 60, whole % 60);
    return buffer.data();
}

std::string OneDecimal(double value) {
    std::array<char, 32> buffer{};
    // Rounds to one digit after the point: 12.36 gives "12.4".
    std::snprintf(buffer.data(), buffer.size(), "%.1f", value);
    return buffer.data();
}

// A level's key among the completion times: world index then level index, "03".
std::string ScoreKey() {
    return std::to_string(App::currentWorld) + std::to_string(App::currentLevelIndex);
}

}  // namespace

std::vector<std::unique_ptr<Quest>>* MenuController::LevelQuests() const {
    // The quests stay owned by App; the pointer is only borrowed. Null means the level has no
    // entry, which callers must test for.
    auto quests = App::quests.find(App::currentLevel);
    return quests != App::quests.end() ? &quests->second : nullptr;
}

void MenuController::HideStage() {
    engine::GameObject* object = engine::GameObject::Find(GAME_CAMERA);
    engine::Camera* camera = object != nullptr ? object->GetComponent<engine::Camera>() : nullptr;
    if (camera == nullptr) {
        return;
    }
    for (int layer = 0; layer < 32; ++layer) {
        if (content::LayerTable::Name(layer) == STAGE_BACKGROUND_LAYER) {
            // The mask has one bit for each of the 32 layers. Setting just this one, for example
            // 1u << 9 = 512 for layer 9, makes the camera draw that layer alone and hides the rest
            // of the level.
            camera->cullingMask = 1u << layer;
            return;
        }
    }
    engine::Log::WarningOnce("MenuController: the layer table has no layer '" +
                             std::string(STAGE_BACKGROUND_LAYER) +
                             "'; the level stays visible behind the result windows");
}

void MenuController::CloseLevelWindows() {
    // The result window lies over the level display, so it has to be popped first for the display
    // to be on top when its turn comes.
    if (FocusedMenuIs<ResultScreen>()) {
        DestroyFocusedMenu();
    }
    if (FocusedMenuIs<GameUI>()) {
        DestroyFocusedMenu();
    }
}

void MenuController::DiscardAbandonedRun() {
    const ResultScreen* result = GetMenu<ResultScreen>();
    // Only a run left from the pause window is discarded here: OnLevelFailed resets the scores
    // itself, and a finished level has had them settled. The state is read from the window, so
    // this must run before CloseLevelWindows.
    if (result == nullptr || result->state != ResultScreen::State::PAUSE) {
        return;
    }
    if (auto* quests = LevelQuests()) {
        for (const auto& quest : *quests) {
            quest->score->Reset(false);
        }
    }
}

void MenuController::OnPauseClick() {
    // Freezes the level, brings its quests up to date and shows them in the result window in its
    // PAUSE state.
    App::SyncCachedWithDB();
    if (sm) {
        sm->PauseMusic();
    }
    // The speed is remembered before it is set to zero, because OnResumeClick restores it from
    // here; in the other order the game would resume at zero.
    App::lastSpeed = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    if (App::currentLevel != nullptr) {
        App::currentLevel->Pause();
    }

    double shownTime = 0.0;
    if (auto* quests = LevelQuests()) {
        for (const auto& quest : *quests) {
            if (auto* timeQuest = dynamic_cast<TimeQuest*>(quest.get())) {
                // A time quest's score is refreshed first, so that the copy into current below and
                // the clock both show the moment of the pause.
                timeQuest->RefreshTime(*App::currentLevel);
                shownTime = timeQuest->score->GetTempScore();
            }
            quest->current = quest->score->GetTempScore();
        }
    }
    // Zero stands for "no time quest gave a time"; the clock then falls back on the level's own
    // play time.
    if (shownTime == 0.0 && App::currentLevel != nullptr) {
        shownTime = TimeQuest::GetTime(*App::currentLevel);
    }

    engine::GameObject* window = CreateMenu(RESULT_WINDOW);
    if (auto* result = window != nullptr ? window->GetComponent<ResultScreen>() : nullptr) {
        result->SetTimeCount(ClockReading(shownTime));
        result->SetState(ResultScreen::State::PAUSE);
        result->UpdateQuests(false);
    }
}

void MenuController::OnResumeClick() {
    // Undoes OnPauseClick: music, window, level and finally the remembered speed.
    if (sm) {
        sm->RefreshMusic();
    }
    if (FocusedMenuIs<ResultScreen>()) {
        DestroyFocusedMenu();
    }
    if (App::currentLevel != nullptr) {
        App::currentLevel->Start();
    }
    engine::Time::SetTimeScale(App::lastSpeed);
}

void MenuController::OnLevelSuccesfullyFinished() {
    // Ends the run as won: stops time, settles the quests and the completion time, shows the
    // result, then pays the coins and asks the offer and rating helpers whether they have
    // something to show.
    const std::string key = ScoreKey();
    if (sm) {
        sm->PauseMusic();
        sm->OnSound(sm->levelCompleteSound);
    }
    if (FocusedMenuIs<GameUI>()) {
        DestroyFocusedMenu();
    }
    engine::Time::SetTimeScale(0.0f);

    bool hasTimeMission = false;
    if (auto* quests = LevelQuests()) {
        for (const auto& quest : *quests) {
            if (auto* timeQuest = dynamic_cast<TimeQuest*>(quest.get())) {
                timeQuest->RefreshTime(*App::currentLevel);
                // With a time quest, its own score is recorded as the completion time;
                // hasTimeMission keeps the level's time from being recorded a second time below.
                App::UpdateCurrentScore(key, timeQuest->score->GetTempScore());
                hasTimeMission = true;
            }
            // The run's temporary score is copied into current before AfterScore is called on the
            // quest.
            quest->current = quest->score->GetTempScore();
            quest->AfterScore();
        }
    }
    if (App::currentLevel != nullptr) {
        App::currentLevel->End(true);
        if (!hasTimeMission) {
            App::UpdateCurrentScore(key, TimeQuest::GetTime(*App::currentLevel));
        }
    }

    engine::GameObject* window = CreateMenu(RESULT_WINDOW);
    auto* result = window != nullptr ? window->GetComponent<ResultScreen>() : nullptr;
    if (result != nullptr) {
        // Reads back what was just recorded under the key, so the time must be updated before the
        // window is filled.
        result->SetTimeCount(OneDecimal(App::GetCurrentScore(key)));
    }
    // The level bonus comes from the HungryController found when the level loaded; without one it
    // is zero, and the mission bonus with it.
    int levelBonus = hr ? hr->GetAllRules() : 0;
    int completedQ = 0;
    if (result != nullptr) {
        result->SetState(ResultScreen::State::END);
        result->UpdateQuests(true);
        // The count is read after UpdateQuests(true) has run. If the window did not open it stays
        // zero, and only the level bonus is paid.
        completedQ = result->qm != nullptr ? result->qm->completedQ : 0;
    }
    // The share is cut down to whole coins before doubling. If the share were 0.5, a level bonus
    // of 25 would give 12 for each mission; with two missions done that pays 25 + 12 * 2 = 49, and
    // with the buff 50 + 24 * 2 = 98.
    int missionBonus = static_cast<int>(static_cast<float>(levelBonus) * MISSION_BONUS_SHARE);
    if (platform::Inventory::Current().GetBalance(Assets::BUFF_ITEM_ID) >= 1) {
        levelBonus *= 2;
        missionBonus *= 2;
        if (result != nullptr && result->buff != nullptr) {
            result->buff->SetActive(true);
        }
    }
    const int paid = levelBonus + missionBonus * completedQ;
    if (result != nullptr) {
        result->SetLevelBonusCount(std::to_string(levelBonus));
        // Shown as a multiplication: 24 coins for each of two missions reads "24x2".
        result->SetMissionBonusCount(std::to_string(missionBonus) + "x" +
                                     std::to_string(completedQ));
        result->SetCoinsTotal(paid);
    }

    hr = nullptr;
    // The result window has been made from the cache by now, so its templates can be released.
    App::cachedRescources.clear();
    // The buff's balance was read above, before this call, because it decides whether the pay is
    // doubled.
    App::ClearBuff();
    // The coins go into the cached balance first and the sync comes after, so that the sync
    // includes them.
    App::GiveToCachedCurrency(Assets::GOLD_CURRENCY_ITEM_ID, paid);
    App::SyncCachedWithDB();
    MyAnalytics::EventLevels(
        {{std::string(MyAnalytics::FINISHED), static_cast<double>(completedQ)}});
    if (offerController) {
        offerController->TryToShowOfferOnComplete(std::to_string(App::currentWorld),
                                                  std::to_string(App::currentLevelIndex));
    }
    // The rating check is made after one particular level only, whichever world it is in.
    if (rateMe && App::currentLevelIndex == RATE_LEVEL_INDEX) {
        rateMe->Check();
    }
}

void MenuController::OnLevelFailed() {
    App::SyncCachedWithDB();
    if (sm) {
        sm->PauseMusic();
    }
    if (App::currentLevel != nullptr) {
        App::currentLevel->End(false);
    }
    if (auto* quests = LevelQuests()) {
        for (const auto& quest : *quests) {
            if (auto* timeQuest = dynamic_cast<TimeQuest*>(quest.get())) {
                // The time is refreshed after the level has ended, so it is the final one.
                timeQuest->RefreshTime(*App::currentLevel);
            }
            // Copied before the reset on the next line, so the window can still show how far the
            // player got.
            quest->current = quest->score->GetTempScore();
            quest->score->Reset(false);
        }
    }
    HideStage();
    engine::GameObject* window = CreateMenu(RESULT_WINDOW);
    if (auto* result = window != nullptr ? window->GetComponent<ResultScreen>() : nullptr) {
        result->SetState(ResultScreen::State::LOSE);
        result->UpdateQuests(false);
    }
}

void MenuController::CreateGameOverWindow(int i) {
    // Stops the level as a pause does but opens the game over window instead. From there
    // OnSaveMeSuccesfull continues the run and OnSkipGameOver loses it; i is the price shown for
    // going on.
    if (App::currentLevel != nullptr) {
        App::currentLevel->Pause();
    }
    if (sm) {
        sm->PauseMusic();
    }
    // Remembered before the speed is zeroed, for OnSaveMeSuccesfull to restore.
    App::lastSpeed = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    engine::GameObject* window = CreateMenu(GAMEOVER_WINDOW);
    if (auto* gameOver = window != nullptr ? window->GetComponent<GameOverScreen>() : nullptr) {
        gameOver->SetPrice(std::to_string(i));
    }
}

void MenuController::OnSkipGameOver() {
    // The game over window is popped first, so that the losing result does not open on top of it.
    DestroyFocusedMenu();
    OnLevelFailed();
}

void MenuController::OnSaveMeSuccesfull() {
    // The loading window may lie over the game over window, so they are popped in that order; each
    // check lets the handler work with either one absent.
    if (FocusedMenuIs<LoadingWindow>()) {
        DestroyFocusedMenu();
    }
    if (FocusedMenuIs<GameOverScreen>()) {
        DestroyFocusedMenu();
    }
    if (App::currentLevel != nullptr) {
        App::currentLevel->Start();
    }
    if (sm) {
        sm->RefreshMusic();
    }
    engine::Time::SetTimeScale(App::lastSpeed);
}

void MenuController::OnRestart() {
    App::ClearBuff();
    // Comes before CloseLevelWindows, which destroys the window whose state it reads.
    DiscardAbandonedRun();
    if (sm) {
        sm->RefreshMusic();
    }
    HideStage();
    CloseLevelWindows();
    engine::Events::Raise(GameEvents::START_LOADING_FROM_GAME);
    // World and level indexes are unchanged, so this loads the same level's scene again.
    StartLoadFromCharacter();
}

void MenuController::OnMenuFromGame() {
    App::ClearBuff();
    DiscardAbandonedRun();
    if (sm) {
        sm->OnMusic(sm->menuMusic);
    }
    HideStage();
    CloseLevelWindows();
    // Tells OnSceneLoaded to open the world screen on its level grid instead of the main screen.
    App::menuState = App::MenuState::LEVEL;
    engine::Events::Raise(GameEvents::START_LOADING_FROM_GAME);
    LoadBehindLoadingWindow(MENU_SCENE_NAME);
}

void MenuController::OnNextLevelClick() {
    if (sm) {
        sm->OnMusic(sm->menuMusic);
    }
    HideStage();
    CloseLevelWindows();
    engine::Events::Raise(GameEvents::START_LOADING_FROM_GAME);
    // Below the last index the next level is chosen and the menu scene opens on its character
    // screen: from index 3 the player lands on 4. After the last level the index and the world
    // stay, and the level grid opens instead.
    if (App::currentLevelIndex < ResultScreen::LAST_LEVEL_INDEX) {
        ++App::currentLevelIndex;
        App::currentLevel =
            LevelUpStore::GetLevelByIndex(App::currentWorld, App::currentLevelIndex);
        App::menuState = App::MenuState::CHAR;
    } else {
        App::menuState = App::MenuState::LEVEL;
    }
    LoadBehindLoadingWindow(MENU_SCENE_NAME);
}

void MenuController::ShowGDPR() {
    CreateMenu(CONSENT_WINDOW);
    // Started after the consent window is created, because the routine waits for as long as it
    // finds that window on top.
    StartRoutine(CheckDailyReward());
}

void MenuController::CloseConsentWindow(bool isAdsPersonalized) {
    DestroyFocusedMenuFrom(CONSENT_WINDOW);
    // A refusal revokes the consent of every network and keeps rewarded adverts on; the house
    // adverts of the desktop know no networks, so the answer is all they need.
    platform::RewardedAds& ads = platform::RewardedAds::Current();
    // The answer is given to the adverts before they are initialised, so they start with it.
    ads.SetPersonalisedConsent(isAdsPersonalized);
    ads.Initialize();
    // Recorded only on a real answer; closing the window with the back key skips this, so the
    // question can come up again.
    ProgressManager::NoNeedPolicyForUser();
}

void MenuController::CheckEEARegionCallback(platform::ConsentRegion::Status status) {
    // Only Inside brings up the consent question. With every other status the adverts start at
    // once, and the daily reward check begins without waiting for a window.
    if (status == platform::ConsentRegion::Status::Inside) {
        ShowGDPR();
        return;
    }
    platform::RewardedAds& ads = platform::RewardedAds::Current();
    ads.SetPersonalisedConsent(true);
    ads.Initialize();
    ProgressManager::NoNeedPolicyForUser();
    StartRoutine(CheckDailyReward());
}

engine::Routine MenuController::CheckDailyReward() {
    // The daily reward waits until the player has answered the consent question.
    while (FocusedMenuIs<ContestWindow>()) {
        // The question is looked for again after each wait, so the reward comes at most about one
        // such interval after the window has closed.
        co_await engine::Seconds{CONSENT_LOOK_SECONDS};
    }
    // On the way into a level (the command line's --level goes straight there) the calendar
    // would cover "Tap to play"; the menus check again when the player is back.
    if (FocusedMenuIs<LoadingScreen>()) {
        co_return;
    }
    // Only a scene with the checker goes on to the daily check; the rating counter below is raised
    // either way.
    if (DailyRewardCheck* check = FindDailyRewardCheck()) {
        check->StartDailyCheck();
    }
    if (rateMe) {
        rateMe->IncDayAfterPlayedCount();
    }
    co_await engine::NextFrame{};
}

// --- Scene loads and the back key ---

void MenuController::OnSceneLoaded(int buildIndex) {
    // Pausing and finishing leave the time scale at zero, and it outlives the scene. Without this
    // reset the new scene would begin frozen.
    App::lastSpeed = 1.0f;
    engine::Time::SetTimeScale(1.0f);
    // The old scene's windows went with it.
    stack_.clear();
    // With the stack empty this clears the focus scope, which still belonged to a window of the
    // old scene.
    FocusTop();
    if (!UIGo) {
        UIGo = engine::GameObject::Find(UI_OBJECT);
    }

    if (buildIndex == MENU_SCENE) {
        Preload({WORLD, CHARACTER_SCREEN, SHOP_WINDOW});
        if (levelAtStart) {
            // The choice is copied and cleared before it is used, so it works once; later returns
            // to the menu scene follow menuState.
            const LevelChoice choice = *levelAtStart;
            levelAtStart.reset();
            StartChosenLevel(choice);
            return;
        }
        switch (App::menuState) {
            case App::MenuState::MENU:
                // While the consent question is still open, the check is not started here: the
                // consent handlers start it themselves.
                if (!ProgressManager::IsPolicyNeedToShow()) {
                    StartRoutine(CheckDailyReward());
                }
                CreateMenu(MAIN_SCREEN);
                break;
            case App::MenuState::LEVEL:
                StartRoutine(CheckDailyReward());
                OnBackFromCharacter();
                break;
            case App::MenuState::CHAR:
                // Opens the character screen of the level that OnNextLevelClick has already stored
                // in App.
                OnLevelSelect(App::currentLevelIndex);
                break;
        }
    } else if (buildIndex >= FIRST_LEVEL_SCENE) {
        Preload({RESULT_WINDOW, GAMEOVER_WINDOW});
        if (sm) {
            sm->OnMusic(sm->gameMusic);
        }
        CreateMenu(GameUI_WINDOW);
        engine::GameObject* controller = engine::GameObject::Find(CONTROLLER_OBJECT);
        // Remembered for the bonus when the level is finished; null if the scene has no such
        // object.
        hr = controller != nullptr ? controller->GetComponent<HungryController>() : nullptr;
    }
    // A calendar not taken yet came through the load: back on top of the new screen.
    if (dailyRewardWindow_) {
        // Runs after the scene's first screen is on the stack, so that the calendar is placed over
        // it.
        ReturnToTop(*dailyRewardWindow_);
    }
}

void MenuController::PauseLevel() {
    // The same path as the display's pause button, so a level pauses one way only.
    engine::Events::Raise(GameEvents::ON_PAUSE_CLICK);
}

void MenuController::StartChosenLevel(LevelChoice choice) {
    const std::string scene = LevelSceneName(choice.world, choice.level);
    // A negative build index means there is no such scene. Checking before anything is selected
    // leaves App's world and level as they were.
    if (engine::Runtime::Current().scenes().BuildIndexOf(scene) < 0) {
        engine::Log::Error("There is no level " + scene + " to start; the menus open instead");
        CreateMenu(MAIN_SCREEN);
        return;
    }
    // Takes the steps a player would: world, then level, which opens the character screen, then
    // the load, which closes that screen again.
    OnWorldSelect(choice.world);
    OnLevelSelect(choice.level);
    StartLoadFromCharacter();
}

void MenuController::OnBackKey() {
    // The branches below run from particular windows to the general case at the end, and the first
    // match wins, so a window that needs more than closing must be handled before the last branch.
    if (Top() == nullptr) {
        return;
    }
    if (FocusedMenuIs<MainScreen>()) {
        CreateMenu(QUIT_WINDOW);
    } else if (auto* quit = GetMenu<QuitWindow>()) {
        // A second press on the back key, with the quit window open, confirms leaving.
        quit->Quit();
    } else if (FocusedMenuIs<GameUI>()) {
        PauseLevel();
    } else if (FocusedMenuIs<DailyReward>()) {
        OnCloseDailyReward();
    } else if (auto* worlds = GetMenu<WorldScreen>()) {
        // Where the on-screen back goes: from the level grid to the world cards, from the
        // cards to the main screen.
        worlds->ToMainMenu();
    } else if (FocusedMenuIs<CharacterScreen>()) {
        OnBackFromCharacter();
    } else if (FocusedMenuIs<LoadingWindow>() || FocusedMenuIs<LoadingScreen>()) {
        // The key is swallowed during a load, so the loading window cannot be closed from under
        // it.
        return;
    } else if (auto* result = GetMenu<ResultScreen>()) {
        engine::Log::Info(std::string(ResultScreen::StateName(result->state)));
        // From a pause the key goes back into play; from a win or a loss it leaves for the menus.
        if (result->state == ResultScreen::State::PAUSE) {
            OnResumeClick();
        } else {
            OnMenuFromGame();
        }
    } else if (auto* attention = GetMenu<Attention>()) {
        // As its own button does: the lesson behind it hears that it closed and lets play go
        // on.
        attention->CloseWindow();
    } else if (auto* settings = GetMenu<SettingsWindow>()) {
        // Waiting for a key, the back key gives up waiting rather than closing.
        settings->Back();
    } else if (FocusedMenuIs<ContestWindow>()) {
        // The question set aside is asked again at the next start; until then the adverts
        // run without personalising, as for a player who said no.
        DestroyFocusedMenu();
        platform::RewardedAds& ads = platform::RewardedAds::Current();
        // Adverts that are already running keep the consent they were started with.
        if (!ads.IsInitialized()) {
            ads.SetPersonalisedConsent(false);
            ads.Initialize();
        }
    } else {
        // Asked before the pop, since afterwards the window is no longer on top. Backing out of
        // the game over window loses the level, just as OnSkipGameOver does.
        const bool gameOver = FocusedMenuIs<GameOverScreen>();
        DestroyFocusedMenu();
        if (gameOver) {
            OnLevelFailed();
        }
    }
}

// --- Life cycle ---

template <class Bind>
void MenuController::ForEachBinding(Bind&& bind) {
    using C = MenuController;
    namespace E = GameEvents;
    // The one list of events and their handlers, walked by OnEnable to add and by OnDisable to
    // remove, so the two cannot drift apart. A new event needs a line here only, with a handler
    // whose parameters fit what the event carries.
    bind(E::SETTINGS_CLICKED, &C::OnSettings);
    bind(E::ON_SETTINGS_CLOSED, &C::OnSettingsClosed);
    bind(E::PLAY_FROM_MAIN_MENU_CLICKED, &C::OnPlayFromMainMenu);
    bind(E::TO_MAIN_MENU_FROM_WORLD, &C::ToMainMenu);
    bind(E::ON_SHOW_DAILY_REWARD, &C::OnShowDailyReward);
    bind(E::ON_TAKE_DAILY_REWARD, &C::OnCloseDailyReward);
    bind(E::UNLOCK_WORLD_CLICK, &C::UnlockWorldClick);
    bind(E::CLOSE_UNLOCK_WORLD_WINDOW, &C::CloseUnlockWorldWindow);
    bind(E::CLOSE_BUY_UNLOCK_WORLD_WINDOW, &C::CloseBuyUnlockWorldWindow);
    bind(E::BUY_UNLOCK_WORLD_WINDOW, &C::BuyUnlockWorldWindow);
    bind(E::NEED_MONEY_WINDOW, &C::NeedMoneyWindow);
    bind(E::NEED_MONEY_WINDOW_WITHOUT_DESTROY, &C::NeedMoneyWithoutDestroy);
    bind(E::ON_CLOSE_NEED_MONEY_WINDOW, &C::OnCloseNeedMoneyWindow);
    bind(E::ON_SHOP_COIN, &C::OnShopCoin);
    bind(E::ON_SHOP_GEM, &C::OnShopGem);
    bind(E::ON_SHOP_FREE, &C::OnShopFree);
    bind(E::ON_CLOSE_SHOP, &C::OnCloseShop);
    bind(E::TOP_UP_CURRENCY, &C::OnTopUpCur);
    bind(E::TOP_UP_FOR_FREE, &C::OnTopUpForFree);
    bind(E::ON_WORLD_SELECT, &C::OnWorldSelect);
    bind(E::ON_LEVEL_SELECT, &C::OnLevelSelect);
    bind(E::ON_BACK_FROM_CHARACTER, &C::OnBackFromCharacter);
    bind(E::ON_ITEMS_CLICK, &C::OnItemsClick);
    bind(E::ON_CLOSE_ITEMS_WINDOW, &C::OnCloseItems);
    // Bound straight to the pop, so this event closes whichever window is on top.
    bind(E::CLOSE_CURRENT_WINDOW, &C::DestroyFocusedMenu);
    bind(E::START_LOAD_FROM_CHARACTER, &C::StartLoadFromCharacter);
    bind(E::ON_CREATE_UNLOCK_FISH_WINDOW, &C::OnCreateUnlockFishWindow);
    bind(E::ON_CLOSE_UNLOCK_FISH, &C::OnCloseUnlockFish);
    bind(E::ON_CREATE_STATS_WINDOW, &C::OnCreateStatsWindow);
    bind(E::ON_CLOSE_STATS_WINDOW, &C::OnCloseStatsWindow);
    bind(E::CREATE_RATE_WINDOW, &C::CreateRateWindow);
    bind(E::CLOSE_RATE_WINDOW, &C::CloseRateWindow);
    bind(E::OPEN_FEEDBACK_OFFER_WINDOW, &C::OpenFeedbackOfferWindow);
    bind(E::CLOSE_FEEDBACK_OFFER, &C::CloseFeedbackOffer);
    bind(E::CREATE_DEFAULT_ERROR_WINDOW, &C::CreateDefaultErrorWindow);
    bind(E::CREATE_CUSTOM_ERROR_WINDOW, &C::CreateCustomErrorWindow);
    bind(E::CLOSE_ERROR_WINDOW, &C::CloseErrorWindow);
    bind(E::ON_DESTROY_ATTENTION, &C::CloseAttention);
    bind(E::SHOW_LEADERBOARD, &C::ShowLeaderboardWindow);
    bind(E::CLOSE_LEADERBOARD, &C::CloseLeaderboardWindow);
    bind(E::ON_GOLD_INC, &C::OnGoldInc);
    bind(E::ON_DIAMOND_INC, &C::OnDiamondInc);
    // Raised by MenuButton on each click, which is how its click sound is made.
    bind(E::CLICK, &C::OnUiItemClick);
    bind(E::CREATE_SKIN_OFFER_WINDOW, &C::CreateSkinOfferWindow);
    bind(E::CLOSE_SKIN_OFFER_WINDOW, &C::CloseSkinOfferWindow);
    bind(E::ON_OPEN_CONSENT, &C::ShowGDPR);
    bind(E::CLOSE_CONSENT_WINDOW, &C::CloseConsentWindow);
    bind(E::ON_PAUSE_CLICK, &C::OnPauseClick);
    bind(E::ON_RESUME_GAME, &C::OnResumeClick);
    bind(E::ON_MENU_FROM_GAME, &C::OnMenuFromGame);
    bind(E::ON_RESTART, &C::OnRestart);
    bind(E::ON_NEXT_LEVEL_CLICK, &C::OnNextLevelClick);
    bind(E::ON_LEVEL_SUCCESFULLY_FINISHED, &C::OnLevelSuccesfullyFinished);
    bind(E::ON_LEVEL_FAILED, &C::OnLevelFailed);
    bind(E::ON_SKIP_GAME_OVER, &C::OnSkipGameOver);
    bind(E::ON_MAIN_FISH_DIE, &C::CreateGameOverWindow);
    bind(E::ON_SAVE_ME_SUCCESFULL, &C::OnSaveMeSuccesfull);
    // A finished advert continues the run through the same handler as the event above.
    bind(E::ON_ADS_FINISHED_GAME_OVER, &C::OnSaveMeSuccesfull);
}

void MenuController::Awake() {
    // The menu scene brings a controller every time it loads; the first one stays.
    if (!engine::KeepFirstInstance(*this, instance_)) {
        // A later controller stops here: it leaves the shared stack alone and registers no scene
        // listener.
        return;
    }
    stack_.clear();

    App::musicVolume = ProgressManager::GetMusicVolume();
    App::soundVolume = ProgressManager::GetSoundVolume();
    App::isTilt = ProgressManager::IsControlTilt();
    if (const engine::Camera* camera = engine::Camera::main()) {
        // The world point under the screen's far corner, taken once from the camera present at
        // this moment; without a main camera the value stays as it was.
        App::stageDimensions =
            camera->ScreenToWorldPoint({static_cast<float>(engine::Screen::width()),
                                        static_cast<float>(engine::Screen::height()), 0.0f});
    }
    sceneLoadedListener_ = engine::Runtime::Current().scenes().AddSceneLoaded(
        [this](int buildIndex) { OnSceneLoaded(buildIndex); });
}

void MenuController::OnEnable() {
    // Relies on Awake having settled which controller is the instance. A surplus one binds
    // nothing, otherwise each event would be handled twice.
    if (IsTheInstance()) {
        ForEachBinding(
            [this](const auto& event, auto handler) { engine::Events::Add(event, this, handler); });
    }
}

void MenuController::OnDisable() {
    if (IsTheInstance()) {
        ForEachBinding([this](const auto& event, auto handler) {
            engine::Events::Remove(event, this, handler);
        });
    }
}

void MenuController::OnDestroy() {
    // Zero means nothing was registered, as with a surplus controller. The listener captures this
    // object, so it has to be removed before the object is gone.
    if (sceneLoadedListener_ != 0) {
        engine::Runtime::Current().scenes().RemoveSceneLoaded(sceneLoadedListener_);
        sceneLoadedListener_ = 0;
    }
}

void MenuController::Start() {
    // Fills the cached balances from the stored ones before the daily reward check is started.
    App::InitCachedBalancesFromDB();
    if (rateMe) {
        rateMe->IncGamePlayedCount();
    }
    if (!ProgressManager::IsPolicyNeedToShow()) {
        // With the policy question already settled, no region check is needed and the daily reward
        // can be looked at directly.
        StartRoutine(CheckDailyReward());
        return;
    }
    using Method = platform::ConsentRegion::Method;
    // The answer may arrive after this controller has been destroyed, so the callback holds a weak
    // reference and then does nothing.
    engine::Weak<MenuController> self(this);
    platform::ConsentRegion::Current().Validate({Method::Telephony, Method::AdvertisingService},
                                                [self](platform::ConsentRegion::Status status) {
                                                    if (self) {
                                                        self->CheckEEARegionCallback(status);
                                                    }
                                                });
}

void MenuController::Update() {
    // The pause key pauses a level and resumes it from the pause window, besides the back key.
    const auto* result = GetMenu<ResultScreen>();
    // The pause key counts only in play or in the pause window, where OnBackKey pauses or resumes.
    // Elsewhere it would close windows like the back key.
    const bool pauseKeyCounts = FocusedMenuIs<GameUI>() ||
                                (result != nullptr && result->state == ResultScreen::State::PAUSE);
    if (engine::Input::GetBackReleased() ||
        (pauseKeyCounts && engine::Input::GetControlUp(engine::Input::CONTROL_PAUSE))) {
        OnBackKey();
    }
}

void MenuController::OnApplicationPause(bool paused) {
    // Leaving the application pauses a level only while its display is on top; a level under
    // another window is left as it is.
    if (paused && FocusedMenuIs<GameUI>()) {
        PauseLevel();
    } else if (!paused && (App::menuState == App::MenuState::LEVEL ||
                           App::menuState == App::MenuState::CHAR)) {
        // A new day may have begun while the application was away, so the reward is checked again
        // on return. In the MENU state this is not done here.
        StartRoutine(CheckDailyReward());
    }
}

}  // namespace gillwick
