#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/events/EventName.h"

namespace platform {

// The rewarded-advert service. The desktop has no advert network, so the adverts it serves are
// house adverts of the game's own: a full-screen window with a countdown and a close control.
// Watching to the end completes an advert; closing it first skips it. Loads take a while and
// find an advert only as often as the fill rate says, drawn from the game's seeded random, so
// a --seed makes "no advert available" happen the same way every run.
//
// Everything runs on the main thread and on the frame clock (the real clock in a window, the
// fixed steps of a headless run), whatever the game's time scale.
class RewardedAds {
  public:
    struct Options {
        bool enabled = true;
        // The share of loads that find an advert, 0 to 1.
        double fillRate = 1.0;
        double loadSeconds = 1.0;
        double lengthSeconds = 10.0;
    };

    // Both events carry the advert's network and placement.
    static constexpr engine::EventName<std::string, std::string> COMPLETED{
        "ads.RewardedAdCompleted"};
    static constexpr engine::EventName<std::string, std::string> SKIPPED{"ads.RewardedAdSkipped"};

    static constexpr std::string_view NETWORK = "house";
    static constexpr std::string_view PLACEMENT = "rewarded";
    // The advert's look, registered by the game. Its root carries a camera of its own; the
    // part named COUNTDOWN_PART has the text of the seconds left, the part named CLOSE_PART
    // the touch item that skips the advert.
    static constexpr std::string_view ADVERT_TEMPLATE = "Prefabs/Ads/HouseAdvert";
    static constexpr std::string_view COUNTDOWN_PART = "Countdown";
    static constexpr std::string_view CLOSE_PART = "Close";

    // The service of the running game.
    static RewardedAds& Current();

    void Configure(const Options& options);
    const Options& options() const { return options_; }

    // Starts the service and its first load. Nothing is ready or shown before.
    void Initialize();
    bool IsInitialized() const { return initialized_; }
    // House adverts are not personalised, so the consent changes nothing; it is noted once
    // and kept for whoever asks.
    void SetPersonalisedConsent(bool granted);
    // The last consent handed over; none before the question is settled.
    std::optional<bool> personalisedConsent() const { return consent_; }

    bool IsRewardedAdReady() const;
    // Starts loading an advert unless one is loaded or on its way; a load that found nothing
    // makes room for the next one.
    void LoadRewardedAd();
    // Plays the loaded advert; without one it only says so in the log.
    void ShowRewardedAd();
    bool IsShowing() const;

    // Called by the advert as it goes: watched to the end, or not.
    void AdvertEnded(bool completed);

  private:
    enum class State { Empty, Loading, Showing };

    // A load whose time is up counts as loaded or as failed.
    bool LoadFinished() const;

    Options options_;
    bool initialized_ = false;
    bool consentNoted_ = false;
    std::optional<bool> consent_;
    State state_ = State::Empty;
    double loadDoneAt_ = 0.0;
    bool loadFinds_ = false;
};

}  // namespace platform
