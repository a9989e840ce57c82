#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Weak.h"
#include "engine/routine/Routine.h"

namespace gillwick {

class MenuController;

// Runs the rewarded adverts: a screen asks for one kind of reward, the helper shows the waiting
// window, gets an advert from the advert service, shows it, and pays the reward once the
// service says it was watched to the end. It lives on the object "StoreEvents", which stays
// for the whole run, so the menus and the levels reach the same one.
//
// A request stays pending until an advert is watched to the end for it; a skipped advert
// clears every request. The reward is paid by a check once a second of real time (so also in
// a paused level), one reward per watched advert, in the order coins, coins150, res, diamonds,
// skin.
class GoogleAdsHelper : public engine::Behaviour {
  public:
    static constexpr std::string_view OBJECT_NAME = "StoreEvents";
    // A missing advert is looked for this many times, a second of real time apart, before
    // the player is told there is none.
    static constexpr int TRIES = 6;
    static constexpr double TRY_SECONDS = 1.0;
    static constexpr double PAY_SECONDS = 1.0;
    static constexpr int COINS = 100;
    static constexpr int COINS150 = 150;
    static constexpr int DIAMONDS = 1;

    // The reward kinds requested and not paid yet.
    bool coins = false;
    bool coins150 = false;
    bool diamonds = false;
    bool res = false;
    // The skin good the skin offer asked for; empty for none.
    std::string skin;
    // Found again whenever a window opens or closes.
    engine::Weak<MenuController> mc;
    // An advert was watched to the end and its reward is not paid yet.
    bool rewarded = false;

    // The helper of the running game, on its object "StoreEvents"; null when there is none.
    static GoogleAdsHelper* Find();

    ~GoogleAdsHelper() override;

    void StartCoinAds();
    void StartCoinAds150();
    void StartGemAds();
    void StartResAds();
    void StartSkinAds(std::string_view skinID);

    // Shows the advert when one is ready, else looks for one for a while.
    void TryShowAds();
    // The player closed the waiting window: no more looking; the request stays pending.
    void StopWaiting();
    // Destroys the waiting window when it is the focused window.
    void RemoveLoadingWindow();

    void RewardedAdCompletedHandler(const std::string& network, const std::string& placement);
    void RewardedAdSkippedHandler(const std::string& network, const std::string& placement);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

  private:
    bool IsTheInstance() const { return instance_.Get() == this; }
    MenuController* Menus();
    void OpenWaitingWindow();
    engine::Routine TryToShowCor();
    engine::Routine GiveReward();
    // Pays the first pending request, if any.
    void PayOne();
    // Coins or gems into the inventory; true once they are saved.
    bool GiveCurrency(std::string_view currency, int amount);

    static engine::Weak<GoogleAdsHelper> instance_;
    engine::RoutineHandle trying_;
};

}  // namespace gillwick
