#pragma once

#include <string>
#include <string_view>

#include "platform/AnalyticsValue.h"

namespace gillwick {

// The game's one gateway to the analytics service: the vocabulary of event names and keys, and
// the shaped senders every screen uses, so that all of them report in the same form.
class MyAnalytics {
  public:
    static constexpr std::string_view TUTORIAL = "tutorial";
    static constexpr std::string_view SHOP = "shop";
    static constexpr std::string_view RATE = "rate";
    static constexpr std::string_view BUY = "buy";
    static constexpr std::string_view SKILL_MAX = "first_skill_max";
    static constexpr std::string_view UNLOCK_WORLD = "unlock_world";
    static constexpr std::string_view DAILY_REWARD = "daily_reward";
    static constexpr std::string_view ADS = "ads";
    static constexpr std::string_view LEVELS = "levels";
    static constexpr std::string_view GATES = "gates";
    static constexpr std::string_view ITEMS = "items";
    static constexpr std::string_view BUY_BUFFS = "buy_buffs";
    static constexpr std::string_view STARTED = "started";
    static constexpr std::string_view FINISHED = "finished";
    static constexpr std::string_view OPENED = "opened";
    static constexpr std::string_view RES_COUNT = "res_count";
    static constexpr std::string_view RES_BUY = "res_buy";
    static constexpr std::string_view WORLD_COMPLETED = "world_completed";
    static constexpr std::string_view DIE_BY = "die_by";
    static constexpr std::string_view DIE_COUNT = "die_count";

    MyAnalytics() = delete;

    static void CustomEvent(std::string_view ev);
    static void CustomEvent(std::string_view ev, const platform::AnalyticsParameters& parameters);
    // "daily_reward" with {what: ""}.
    static void DailyRewardEvent(std::string_view what);
    // "gates" with the parameters, or with {first: parameters}.
    static void WorldsEvent(const platform::AnalyticsParameters& parameters);
    static void WorldsEvent(std::string_view first,
                            const platform::AnalyticsParameters& parameters);
    // "levels" with {level key: what} or {level key: parameters}.
    static void EventLevels(std::string_view what);
    static void EventLevels(const platform::AnalyticsParameters& parameters);
    // "tutorial" with {what: ""} or the parameters.
    static void EventTutorial(std::string_view what);
    static void EventTutorial(const platform::AnalyticsParameters& parameters);
    // "rate" with {what: ""}.
    static void EventRate(std::string_view what);
    // "shop" with {"buy": what} or {"buy": parameters}.
    static void EventBuy(std::string_view what);
    static void EventBuy(const platform::AnalyticsParameters& parameters);
    // "ads" with the parameters, or with {what: ""}.
    static void EventAds(const platform::AnalyticsParameters& parameters);
    static void EventAds(std::string_view what);

    // The current world and level, zero-based, joined by "_" ("0_4").
    static std::string LevelKey();
};

}  // namespace gillwick
