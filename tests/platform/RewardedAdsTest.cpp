/*
 * Runs the rewarded advert service through its cycle: configure, initialise, load, show, and an
 * end that is heard as completed or skipped. Time moves in frames through Step, so load times and
 * advert lengths are checked by counting frames. The fixture listens for both endings and finds
 * the advert on screen by its object name. Later tests seed the engine's random numbers to check
 * how the fill rate decides whether a load finds an advert.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/random/Random.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Resources.h"
#include "engine/ui/TouchItem.h"
#include "platform/HouseAdvert.h"
#include "platform/RewardedAds.h"
#include "support/EngineTest.h"

namespace platform {
namespace {

// Keeps which ending came and how often. The two strings that come with each event are ignored.
struct Ended {
    std::vector<std::string> heard;
    void Completed(const std::string&, const std::string&) { heard.emplace_back("completed"); }
    void Skipped(const std::string&, const std::string&) { heard.emplace_back("skipped"); }
};

class RewardedAdsTest : public testing_support::EngineTest {
  protected:
    RewardedAdsTest() {
        engine::Events::Add(RewardedAds::COMPLETED, &ended, &Ended::Completed);
        engine::Events::Add(RewardedAds::SKIPPED, &ended, &Ended::Skipped);
    }

    // Options go in before the service starts, because starting it already loads a first advert:
    // with no load time one is ready straight after this call.
    void Start(RewardedAds::Options options) {
        ads.Configure(options);
        ads.Initialize();
    }
    // Frames until the loaded advert is ready, or -1 within the limit.
    int FramesUntilReady(int limit) {
        // The check comes before the step, so 0 means ready at once and the limit counts the
        // frames stepped.
        for (int frame = 0; frame <= limit; ++frame) {
            if (ads.IsRewardedAdReady()) {
                return frame;
            }
            Step();
        }
        return -1;
    }
    // Null when no advert is on screen, which tests use as the sign that it has gone.
    static HouseAdvert* Shown() {
        engine::GameObject* object = engine::GameObject::Find("HouseAdvert");
        return object != nullptr ? object->GetComponent<HouseAdvert>() : nullptr;
    }

    RewardedAds& ads = RewardedAds::Current();
    Ended ended;
};

TEST_F(RewardedAdsTest, ALoadTakesItsTimeAndNothingIsReadyBeforeTheServiceStarts) {
    ads.Configure({.loadSeconds = 0.5});
    ads.LoadRewardedAd();
    // 60 frames are a full second, twice the load time, so what holds the advert back is the
    // missing start and not the clock.
    Step(60);
    EXPECT_FALSE(ads.IsRewardedAdReady()) << "not initialised";

    ads.Initialize();
    // Half a second of 1/60 s frames, give or take the rounding of the clock.
    EXPECT_NEAR(FramesUntilReady(120), 30, 1);
}

TEST_F(RewardedAdsTest, SwitchedOffNothingIsEverReady) {
    Start({.enabled = false, .loadSeconds = 0.0});
    ads.LoadRewardedAd();
    Step(10);
    EXPECT_FALSE(ads.IsRewardedAdReady());
    // Showing with nothing ready must neither put up an advert nor raise an ending.
    ads.ShowRewardedAd();
    Step(10);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_TRUE(ended.heard.empty());
}

TEST_F(RewardedAdsTest, AnAdvertWatchedToTheEndCompletesOnceOnTheFrameClock) {
    Start({.loadSeconds = 0.0, .lengthSeconds = 2.0});
    ASSERT_TRUE(ads.IsRewardedAdReady());
    ads.ShowRewardedAd();
    EXPECT_FALSE(ads.IsRewardedAdReady()) << "the advert is used up by showing it";
    // 119 frames are about 1.98 seconds, just short of the 2 second length; 3 more bring it to
    // about 2.03.
    Step(119);
    EXPECT_TRUE(ended.heard.empty());
    ASSERT_NE(Shown(), nullptr);
    Step(3);
    EXPECT_EQ(ended.heard, std::vector<std::string>{"completed"});
    EXPECT_EQ(Shown(), nullptr);
    Step(60);
    EXPECT_EQ(ended.heard.size(), 1u);
}

TEST_F(RewardedAdsTest, ClosingBeforeTheEndSkipsAndNeverCompletes) {
    Start({.loadSeconds = 0.0, .lengthSeconds = 2.0});
    ads.ShowRewardedAd();
    Step(30);
    Shown()->Close();
    // Runs well past the full length, so a completion still to come after the skip would show up
    // in the list.
    Step(200);
    EXPECT_EQ(ended.heard, std::vector<std::string>{"skipped"});
    EXPECT_FALSE(ads.IsShowing());
}

TEST_F(RewardedAdsTest, AnAdvertTakenAwayCountsAsSkipped) {
    Start({.loadSeconds = 0.0, .lengthSeconds = 2.0});
    ads.ShowRewardedAd();
    Step();
    // The object goes without Close being called, and the service still has to report an ending to
    // whoever waits for one.
    engine::Object::Destroy(Shown()->gameObject());
    Step(200);
    EXPECT_EQ(ended.heard, std::vector<std::string>{"skipped"});
}

TEST_F(RewardedAdsTest, TheLookShowsTheSecondsLeftAndItsCloseControlSkips) {
    // The look must be registered before the advert is shown. The countdown sits below "Ring", not
    // directly below the root, so the advert has to search deeper than its direct children.
    engine::Resources::Register(
        std::string(RewardedAds::ADVERT_TEMPLATE), [](engine::GameObject& root) {
            engine::GameObject* ring = engine::GameObject::Create("Ring", &root.transform());
            engine::GameObject::Create("Countdown", &ring->transform())
                ->AddComponent<engine::TextMesh>();
            engine::GameObject::Create("Close", &root.transform())
                ->AddComponent<engine::TouchItem>();
        });
    Start({.loadSeconds = 0.0, .lengthSeconds = 3.0});
    ads.ShowRewardedAd();
    Step();
    ASSERT_NE(Shown(), nullptr);
    ASSERT_TRUE(Shown()->countdown);
    // The seconds left are rounded up: after 1 frame about 2.98 shows as 3, and after 61 frames
    // about 1.98 shows as 2.
    EXPECT_EQ(Shown()->countdown->text, "3");
    Step(60);
    EXPECT_EQ(Shown()->countdown->text, "2");
    ASSERT_TRUE(Shown()->close);
    Shown()->close->onClick(*Shown()->close);
    Step();
    EXPECT_EQ(ended.heard, std::vector<std::string>{"skipped"});
}

// Whether each of a row of loads found an advert, with the given seed.
std::vector<bool> Fills(RewardedAds& ads, std::uint64_t seed, int loads) {
    // Ends the advert directly, without stepping frames, so that the next load starts with none in
    // hand.
    const auto useUp = [&ads] {
        if (ads.IsRewardedAdReady()) {
            ads.ShowRewardedAd();
            ads.AdvertEnded(false);
        }
    };
    // An advert left from before would count as a find for the first load, so it goes before the
    // seed is set.
    useUp();
    engine::Random::InitState(seed);
    std::vector<bool> found;
    for (int i = 0; i < loads; ++i) {
        ads.LoadRewardedAd();
        found.push_back(ads.IsRewardedAdReady());
        useUp();
    }
    return found;
}

TEST_F(RewardedAdsTest, TheSeedDecidesWhichLoadsFindAnAdvert) {
    ads.Configure({.fillRate = 0.5, .loadSeconds = 0.0});
    ads.Initialize();
    const std::vector<bool> first = Fills(ads, 3, 40);
    EXPECT_EQ(Fills(ads, 3, 40), first);
    // About 20 of 40 loads are expected at a rate of one half. The wide bounds merely rule out a
    // rate that is ignored.
    const auto found = std::count(first.begin(), first.end(), true);
    EXPECT_GT(found, 5);
    EXPECT_LT(found, 35);
}

TEST_F(RewardedAdsTest, AFillRateOfNoneNeverFindsOneAndAFullOneLeavesTheRandomAlone) {
    Start({.fillRate = 0.0, .loadSeconds = 0.0});
    for (int i = 0; i < 20; ++i) {
        ads.LoadRewardedAd();
        EXPECT_FALSE(ads.IsRewardedAdReady());
    }

    engine::Random::InitState(9);
    // The first number after the seed. If a load at full rate drew a random number, the value read
    // at the end would be the second one and differ.
    const float untouched = engine::Random::value();
    engine::Random::InitState(9);
    ads.Configure({.fillRate = 1.0, .loadSeconds = 0.0});
    ads.LoadRewardedAd();
    EXPECT_TRUE(ads.IsRewardedAdReady());
    EXPECT_EQ(engine::Random::value(), untouched);
}

}  // namespace
}  // namespace platform
