/*
 * Gives the game's analytics events their names and shapes. The named methods pass their
 * parameters on or wrap them under a key, and CustomEvent hands the result to the current
 * analytics service.
 */
#include "services/MyAnalytics.h"

#include "core/App.h"
#include "platform/Analytics.h"

namespace gillwick {
namespace {

// Turns a bare label into a key with an empty value, so "x" becomes {"x": ""}.
platform::AnalyticsParameters Flag(std::string_view what) {
    return {{std::string(what), ""}};
}

}  // namespace

void MyAnalytics::CustomEvent(std::string_view ev) {
    platform::Analytics::Current().ReportEvent(ev);
}

void MyAnalytics::CustomEvent(std::string_view ev,
                              const platform::AnalyticsParameters& parameters) {
    platform::Analytics::Current().ReportEvent(ev, parameters);
}

void MyAnalytics::DailyRewardEvent(std::string_view what) {
    CustomEvent(DAILY_REWARD, Flag(what));
}

void MyAnalytics::WorldsEvent(const platform::AnalyticsParameters& parameters) {
    CustomEvent(GATES, parameters);
}

void MyAnalytics::WorldsEvent(std::string_view first,
                              const platform::AnalyticsParameters& parameters) {
    CustomEvent(GATES, {{std::string(first), parameters}});
}

void MyAnalytics::EventLevels(std::string_view what) {
    CustomEvent(LEVELS, {{LevelKey(), what}});
}

void MyAnalytics::EventLevels(const platform::AnalyticsParameters& parameters) {
    // In world 2 at level index 5 this reports {"2_5": parameters}.
    CustomEvent(LEVELS, {{LevelKey(), parameters}});
}

void MyAnalytics::EventTutorial(std::string_view what) {
    CustomEvent(TUTORIAL, Flag(what));
}

void MyAnalytics::EventTutorial(const platform::AnalyticsParameters& parameters) {
    CustomEvent(TUTORIAL, parameters);
}

void MyAnalytics::EventRate(std::string_view what) {
    CustomEvent(RATE, Flag(what));
}

void MyAnalytics::EventBuy(std::string_view what) {
    CustomEvent(SHOP, {{std::string(BUY), what}});
}

void MyAnalytics::EventBuy(const platform::AnalyticsParameters& parameters) {
    // Adds one more level: a coin request from the advert helper arrives as {"free": {"coins":
    // "requested"}} and goes out beneath the BUY key.
    CustomEvent(SHOP, {{std::string(BUY), parameters}});
}

void MyAnalytics::EventAds(const platform::AnalyticsParameters& parameters) {
    CustomEvent(ADS, parameters);
}

void MyAnalytics::EventAds(std::string_view what) {
    CustomEvent(ADS, Flag(what));
}

std::string MyAnalytics::LevelKey() {
    // Read at the moment of the call, so report before moving to another level. The separator
    // keeps 1_12 and 11_2 apart.
    return std::to_string(App::currentWorld) + "_" + std::to_string(App::currentLevelIndex);
}

}  // namespace gillwick
