/*
 * Turns requests for free rewards into rewarded adverts and pays for those watched. A request sets
 * a flag, or the skin's name, and calls TryShowAds, which shows a ready advert or starts a search
 * routine. When the service reports an advert as completed, the handler merely sets rewarded; the
 * GiveReward routine sees that on its next check and has PayOne settle one request. A skipped
 * advert clears the requests instead.
 */
#include "services/GoogleAdsHelper.h"

#include "core/App.h"
#include "core/GameEvents.h"
#include "core/ProgressManager.h"
#include "economy/Assets.h"
#include "engine/core/FirstInstance.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"
#include "platform/Inventory.h"
#include "platform/RewardedAds.h"
#include "services/MyAnalytics.h"
#include "ui/LoadingWindow.h"
#include "ui/MenuController.h"

namespace gillwick {
namespace {

constexpr std::string_view FREE = "free";
constexpr std::string_view REQUESTED = "requested";
constexpr std::string_view GAINED = "gained";
constexpr std::string_view REWARDED_SHOWED = "rewarded_showed";
constexpr std::string_view SKINS = "skins";
constexpr std::string_view FROM_ADS = "_ads";

platform::RewardedAds& Ads() {
    return platform::RewardedAds::Current();
}

// {"free": {kind: what}}
platform::AnalyticsParameters Free(std::string_view kind, std::string_view what) {
    return {{std::string(FREE), platform::AnalyticsParameters{{std::string(kind), what}}}};
}

}  // namespace

engine::Weak<GoogleAdsHelper> GoogleAdsHelper::instance_;

GoogleAdsHelper* GoogleAdsHelper::Find() {
    if (engine::GameObject* object = engine::GameObject::Find(OBJECT_NAME)) {
        return object->GetComponent<GoogleAdsHelper>();
    }
    return nullptr;
}

GoogleAdsHelper::~GoogleAdsHelper() = default;

void GoogleAdsHelper::Awake() {
    // The menu scene brings the object every time it loads; the first one stays.
    if (!engine::KeepFirstInstance(*this, instance_)) {
        return;
    }
}

void GoogleAdsHelper::OnEnable() {
    // Only the kept instance subscribes; a second copy would answer the same events with flags of
    // its own.
    if (!IsTheInstance()) {
        return;
    }
    using platform::RewardedAds;
    engine::Events::Add(RewardedAds::COMPLETED, this, &GoogleAdsHelper::RewardedAdCompletedHandler);
    engine::Events::Add(RewardedAds::SKIPPED, this, &GoogleAdsHelper::RewardedAdSkippedHandler);
}

void GoogleAdsHelper::OnDisable() {
    if (!IsTheInstance()) {
        return;
    }
    using platform::RewardedAds;
    engine::Events::Remove(RewardedAds::COMPLETED, this,
                           &GoogleAdsHelper::RewardedAdCompletedHandler);
    engine::Events::Remove(RewardedAds::SKIPPED, this, &GoogleAdsHelper::RewardedAdSkippedHandler);
}

void GoogleAdsHelper::Start() {
    // Until the player has answered the consent question the menu controller holds the
    // service back, and starts it with the answer.
    if (!ProgressManager::IsPolicyNeedToShow()) {
        // A phone's advert network keeps the player's answer itself; the house adverts keep
        // nothing between runs, so they hear the saved answer at every start.
        Ads().SetPersonalisedConsent(!ProgressManager::IsAdsConsentFalse());
        Ads().Initialize();
    }
    // Started whether or not the consent is settled, because adverts can also begin later, once
    // the menu controller has started the service.
    StartRoutine(GiveReward());
}

MenuController* GoogleAdsHelper::Menus() {
    // Looks the controller up again when the weak reference is empty. The result can still be
    // null, so callers test it.
    if (!mc) {
        if (engine::GameObject* object = engine::GameObject::Find(MenuController::OBJECT_NAME)) {
            mc = object->GetComponent<MenuController>();
        }
    }
    return mc.Get();
}

// --- Requests ---

void GoogleAdsHelper::StartCoinAds() {
    // Set before TryShowAds and kept if no advert is found. Being a flag and not a count, two
    // requests before a payment earn one reward.
    coins = true;
    MyAnalytics::EventBuy(Free("coins", REQUESTED));
    TryShowAds();
}

void GoogleAdsHelper::StartCoinAds150() {
    coins150 = true;
    MyAnalytics::EventBuy(Free("coins150", REQUESTED));
    TryShowAds();
}

void GoogleAdsHelper::StartGemAds() {
    diamonds = true;
    MyAnalytics::EventBuy(Free("gems", REQUESTED));
    TryShowAds();
}

void GoogleAdsHelper::StartResAds() {
    res = true;
    TryShowAds();
}

void GoogleAdsHelper::StartSkinAds(std::string_view skinID) {
    // There is one slot: asking for another skin replaces the one still pending.
    skin = std::string(skinID);
    TryShowAds();
}

void GoogleAdsHelper::TryShowAds() {
    if (Ads().IsShowing()) {
        // The advert on screen pays the new request too, once it has paid those before it.
        return;
    }
    if (Ads().IsRewardedAdReady()) {
        OpenWaitingWindow();
        Ads().ShowRewardedAd();
        return;
    }
    // One search serves every request made while it runs.
    if (engine::Runtime::Current().routines().IsRunning(trying_)) {
        return;
    }
    trying_ = StartRoutine(TryToShowCor());
}

void GoogleAdsHelper::OpenWaitingWindow() {
    if (MenuController* menus = Menus()) {
        menus->CreateMenu(MenuController::LOADING_AD_WINDOW);
    }
}

// Checks for an advert at about 0, 1, 2, 3, 4 and 5 seconds, asking for a load each time there is
// none; with tries at 6 it gives up after about 6 seconds. Once an advert is shown, the next pass
// ends the routine.
engine::Routine GoogleAdsHelper::TryToShowCor() {
    int tries = 0;
    bool shown = false;
    OpenWaitingWindow();
    while (true) {
        if (tries >= TRIES) {
            if (!shown) {
                // Has to come before the error window opens, as RemoveLoadingWindow acts only on
                // the window in focus.
                RemoveLoadingWindow();
                if (MenuController* menus = Menus()) {
                    menus->CreateMenu(MenuController::ERROR_AD_SHOW_WINDOW);
                }
            }
            co_return;
        }
        if (shown) {
            co_return;
        }
        if (!Ads().IsRewardedAdReady()) {
            ++tries;
            Ads().LoadRewardedAd();
            co_await engine::RealSeconds{TRY_SECONDS};
            continue;
        }
        // The waiting window is left open here; GiveReward or the skipped handler removes it
        // later.
        shown = true;
        Ads().ShowRewardedAd();
    }
}

void GoogleAdsHelper::StopWaiting() {
    if (trying_.valid()) {
        StopRoutine(trying_);
        trying_ = {};
    }
    RemoveLoadingWindow();
}

void GoogleAdsHelper::RemoveLoadingWindow() {
    MenuController* menus = Menus();
    // The type check keeps this from destroying some other window that has the focus.
    if (menus != nullptr && menus->FocusedMenuIs<LoadingWindow>()) {
        menus->DestroyFocusedMenu();
    }
}

// --- The advert's end ---

void GoogleAdsHelper::RewardedAdCompletedHandler(const std::string& /*network*/,
                                                 const std::string& /*placement*/) {
    // Nothing is paid here; GiveReward does that. The next advert is requested at once, so that a
    // later request may find it ready.
    rewarded = true;
    MyAnalytics::EventAds(REWARDED_SHOWED);
    Ads().LoadRewardedAd();
}

void GoogleAdsHelper::RewardedAdSkippedHandler(const std::string& /*network*/,
                                               const std::string& /*placement*/) {
    // Requests are cleared along with rewarded, so an advert watched later does not pay for one
    // made before the skip.
    rewarded = false;
    coins = false;
    coins150 = false;
    diamonds = false;
    res = false;
    skin.clear();
    RemoveLoadingWindow();
}

// --- Paying ---

engine::Routine GoogleAdsHelper::GiveReward() {
    while (true) {
        co_await engine::RealSeconds{PAY_SECONDS};
        if (rewarded) {
            PayOne();
            // Cleared even when PayOne could not save, so a failed payment waits for another
            // advert instead of being retried every second. With coins and res both pending, the
            // first advert pays 100 coins and res needs a second one.
            rewarded = false;
            RemoveLoadingWindow();
        }
    }
}

bool GoogleAdsHelper::GiveCurrency(std::string_view currency, int amount) {
    // During a level the balances the player sees are a cache ahead of the save; it goes in
    // first, or the reward would land on the saved balance and the cache be reset to it.
    App::SyncCachedWithDB();
    if (platform::Inventory::Current().Give(currency, amount)) {
        return true;
    }
    engine::Log::Error("ads: the reward of " + std::to_string(amount) + " " +
                       std::string(currency) +
                       " could not be saved; it waits for the next advert watched");
    return false;
}

void GoogleAdsHelper::PayOne() {
    namespace E = GameEvents;
    if (coins) {
        // Lowered before paying and raised again on failure. Lowering it after the event instead
        // could wipe a new request made by a listener.
        coins = false;
        if (!GiveCurrency(Assets::GOLD_CURRENCY_ITEM_ID, COINS)) {
            coins = true;
            return;
        }
        engine::Events::Raise(E::ON_GOLD_INC);
        MyAnalytics::EventAds(Free("coins", GAINED));
    } else if (coins150) {
        coins150 = false;
        if (!GiveCurrency(Assets::GOLD_CURRENCY_ITEM_ID, COINS150)) {
            coins150 = true;
            return;
        }
        engine::Events::Raise(E::ON_GOLD_INC);
        engine::Events::Raise(E::REMOVE_COINS_RESULT_WINDOW);
        MyAnalytics::EventAds(Free("coins150", GAINED));
    } else if (res) {
        // There is nothing to save for this kind: the event itself delivers the reward, so no
        // failure path puts the flag back.
        res = false;
        engine::Events::Raise(E::ON_SAVE_ME_SUCCESFULL);
        MyAnalytics::EventLevels({{std::string(MyAnalytics::RES_BUY), FROM_ADS}});
    } else if (diamonds) {
        diamonds = false;
        if (!GiveCurrency(Assets::DIAMOND_CURRENCY_ITEM_ID, DIAMONDS)) {
            diamonds = true;
            return;
        }
        engine::Events::Raise(E::ON_DIAMOND_INC);
        MyAnalytics::EventAds(Free("gems", GAINED));
    } else if (!skin.empty()) {
        const std::string given = std::move(skin);
        // A moved-from string has no guaranteed content, and PayOne reads an empty skin as no
        // request, hence the explicit clear.
        skin.clear();
        if (!platform::Inventory::Current().Give(given, 1)) {
            engine::Log::Error("ads: the skin " + given +
                               " could not be saved; it waits for the next advert watched");
            skin = given;
            return;
        }
        engine::Events::Raise(E::CLOSE_SKIN_OFFER_WINDOW);
        // Nested as {"skins": {skin: "gained"}}, with the skin's own id as the inner key.
        MyAnalytics::EventAds(
            {{std::string(SKINS), platform::AnalyticsParameters{{given, GAINED}}}});
    }
}

}  // namespace gillwick
