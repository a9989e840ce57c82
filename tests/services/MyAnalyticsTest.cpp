/*
 * Checks the events that the MyAnalytics senders leave in the in-memory sink, comparing name and
 * parameters as one value. One test runs a table of calls against the event expected from each;
 * the other checks how the level key is built. The level events take their key from App's static
 * fields, so these must be set before a send.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/GameFixture.h"
#include "services/MyAnalytics.h"

namespace gillwick {
namespace {

using platform::AnalyticsParameters;
using Event = platform::MemoryAnalyticsSink::Event;

class MyAnalyticsTest : public test::GameFixture {
  protected:
    void SetUp() override {
        // World 0 and level index 4 make up the "0_4" key that the level rows of the table expect.
        App::currentWorld = 0;
        App::currentLevelIndex = 4;
    }
};

// Each sender shapes its parameters the same way, so that every screen reports alike.
TEST_F(MyAnalyticsTest, SendersShapeTheirEvents) {
    struct Case {
        const char* what;
        std::function<void()> send;
        Event expected;
    };
    // Declared ahead of the table because one row's lambda holds it by reference.
    const AnalyticsParameters upgrade{{"speed", "speed_fish1_level2_item_id"}};
    const std::vector<Case> cases = {
        {"level won with two missions",
         [] {
             MyAnalytics::EventLevels(AnalyticsParameters{{"finished", 2.0}});
         },
         {"levels", {{"0_4", AnalyticsParameters{{"finished", 2.0}}}}}},
        {"second death",
         [] {
             MyAnalytics::EventLevels(AnalyticsParameters{{"die_count", 2}});
         },
         {"levels", {{"0_4", AnalyticsParameters{{"die_count", 2}}}}}},
        {"level started",
         [] { MyAnalytics::EventLevels(MyAnalytics::STARTED); },
         {"levels", {{"0_4", "started"}}}},
        {"fish bought",
         [] { MyAnalytics::EventBuy("fish2_item_id"); },
         {"shop", {{"buy", "fish2_item_id"}}}},
        {"stat upgraded", [&] { MyAnalytics::EventBuy(upgrade); }, {"shop", {{"buy", upgrade}}}},
        {"daily reward", [] { MyAnalytics::DailyRewardEvent("3"); }, {"daily_reward", {{"3", ""}}}},
        {"world opened",
         [] {
             MyAnalytics::WorldsEvent({{"opened", "gates_list_or_world2"}});
         },
         {"gates", {{"opened", "gates_list_or_world2"}}}},
        {"nested gates",
         [] {
             MyAnalytics::WorldsEvent("first", {{"a", 1}});
         },
         {"gates", {{"first", AnalyticsParameters{{"a", 1}}}}}},
        {"tutorial part",
         [] { MyAnalytics::EventTutorial("0_MOVE_started"); },
         {"tutorial", {{"0_MOVE_started", ""}}}},
        {"tutorial map",
         [] {
             MyAnalytics::EventTutorial({{"finished", ""}});
         },
         {"tutorial", {{"finished", ""}}}},
        {"rating shown", [] { MyAnalytics::EventRate("show"); }, {"rate", {{"show", ""}}}},
        {"ad watched",
         [] { MyAnalytics::EventAds("rewarded_showed"); },
         {"ads", {{"rewarded_showed", ""}}}},
        {"ad reward",
         [] {
             MyAnalytics::EventAds({{"free", AnalyticsParameters{{"gems", "gained"}}}});
         },
         {"ads", {{"free", AnalyticsParameters{{"gems", "gained"}}}}}},
        {"custom", [] { MyAnalytics::CustomEvent("anything"); }, {"anything", {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the events of earlier rows would still be in the sink and the count of one
        // below would fail from the second row on.
        analytics->Clear();
        c.send();
        // Stops the test on a wrong count, since the next line indexes the first event.
        ASSERT_EQ(Reported().size(), 1u);
        EXPECT_EQ(Reported()[0], c.expected);
    }
}

TEST_F(MyAnalyticsTest, TheLevelKeyFollowsTheCurrentWorldAndLevel) {
    // Values other than those of SetUp, so a fixed key could not pass. The index goes into the key
    // as it is: 12 gives "1_12", not "1_13".
    App::currentWorld = 1;
    App::currentLevelIndex = 12;
    EXPECT_EQ(MyAnalytics::LevelKey(), "1_12");
    MyAnalytics::EventLevels(AnalyticsParameters{{"res_buy", "_ads"}});
    // The parentheses around the event keep the macro from splitting it at the commas inside the
    // braces.
    EXPECT_EQ(Reported().back(),
              (Event{"levels", {{"1_12", AnalyticsParameters{{"res_buy", "_ads"}}}}}));
}

}  // namespace
}  // namespace gillwick
