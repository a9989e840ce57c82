/*
 * Follows the game's advert helper from a request to its payment, with the menus, inventory,
 * analytics and advert service all running. A request marks what is wanted and opens a waiting
 * window, the service shows an advert, and watching it to the end pays, raises game events and
 * reports to analytics. A table covers the plain flows; the other tests cover skipping, failed
 * searches, repeated requests, frozen time, consent and a killed process.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/HouseAdvertTemplate.h"
#include "core/App.h"
#include "core/GameEvents.h"
#include "core/ProgressManager.h"
#include "economy/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/time/Time.h"
#include "platform/ConsentRegion.h"
#include "platform/HouseAdvert.h"
#include "platform/Inventory.h"
#include "platform/RewardedAds.h"
#include "services/GoogleAdsHelper.h"
#include "ui/MenuFixture.h"

namespace gillwick::test {
namespace {

using platform::AnalyticsParameters;
using Event = platform::MemoryAnalyticsSink::Event;
namespace E = GameEvents;

// Short, so that a watched advert fits into the frames below: (1.0 + 1.5) * 60 = 150.
constexpr double ADVERT_SECONDS = 1.0;
// A watched advert and the check of the paying routine after it.
constexpr int WATCH_FRAMES = static_cast<int>((ADVERT_SECONDS + 1.5) * 60);

class GoogleAdsHelperTest : public MenuFixture {
  protected:
    // The house advert's look has to be registered before a test shows an advert.
    GoogleAdsHelperTest() { content::HouseAdvertTemplate::Register(); }

    // The order matters: opening the menus starts the advert service, so its options must be set
    // before. The policy has to be settled before too, since the service otherwise waits for the
    // consent answer. The helper is looked up last, once the menus are open.
    void Open(platform::RewardedAds::Options options = {.loadSeconds = 0.0,
                                                        .lengthSeconds = ADVERT_SECONDS}) {
        platform::RewardedAds::Current().Configure(options);
        ProgressManager::NoNeedPolicyForUser();
        OpenMenus();
        helper = GoogleAdsHelper::Find();
        ASSERT_NE(helper, nullptr);
        ASSERT_TRUE(platform::RewardedAds::Current().IsInitialized());
    }
    static platform::HouseAdvert* Advert() {
        engine::GameObject* object = engine::GameObject::Find("HouseAdvert");
        return object != nullptr ? object->GetComponent<platform::HouseAdvert>() : nullptr;
    }
    void Skip() {
        ASSERT_NE(Advert(), nullptr) << "an advert is on screen";
        Advert()->Close();
        // A second and a half lets the helper notice the skip and close its waiting window.
        Step(90);
    }
    static int Coins() {
        return platform::Inventory::Current().GetBalance(Assets::GOLD_CURRENCY_ITEM_ID);
    }
    static int Gems() {
        return platform::Inventory::Current().GetBalance(Assets::DIAMOND_CURRENCY_ITEM_ID);
    }
    int WindowsNamed(const std::string& name) {
        int count = 0;
        for (const auto& window : Menu().windows()) {
            // The conditional covers the whole && expression, so an empty entry adds 0 and its
            // name is not read.
            count += window && window->gameObject()->name() == name ? 1 : 0;
        }
        return count;
    }
    // The name and the complete parameters must match; the position among the reports does not
    // matter.
    bool WasReported(const std::string& name, const AnalyticsParameters& parameters) const {
        const Event wanted{name, parameters};
        for (const Event& event : Reported()) {
            if (event == wanted) {
                return true;
            }
        }
        return false;
    }

    GoogleAdsHelper* helper = nullptr;
};

// Builds the nested form the helper reports: Free("coins", "gained") is "free" holding "coins"
// with the value "gained".
AnalyticsParameters Free(const std::string& kind, const std::string& what) {
    return {{"free", AnalyticsParameters{{kind, what}}}};
}

// Each flow of the table: what starts it, what it pays, what it raises and reports.
struct Flow {
    const char* name;
    std::function<void(GoogleAdsHelper&)> start;
    // Gains on top of the balance before the flow, not final balances.
    int coins;
    int gems;
    // The complete list in order, compared with all that was heard, while the reports below need
    // only be among those sent.
    std::vector<std::string> raised;
    std::vector<Event> reported;
};

// GoogleTest picks this up by its name and prints the flow's name for a failing case.
void PrintTo(const Flow& flow, std::ostream* out) {
    *out << flow.name;
}

class GoogleAdsHelperFlowTest : public GoogleAdsHelperTest,
                                public ::testing::WithParamInterface<Flow> {};

TEST_P(GoogleAdsHelperFlowTest, AnAdvertWatchedToTheEndPaysItsRewardOnce) {
    const Flow& flow = GetParam();
    Open();
    // All flows listen to the same events, so one that raises an event belonging to another flow
    // fails the comparison.
    for (const auto* event : {&E::ON_GOLD_INC, &E::ON_DIAMOND_INC, &E::REMOVE_COINS_RESULT_WINDOW,
                              &E::ON_SAVE_ME_SUCCESFULL, &E::CLOSE_SKIN_OFFER_WINDOW}) {
        Listen(*event);
    }
    const int coins = Coins();
    const int gems = Gems();

    flow.start(*helper);
    Step();
    EXPECT_EQ(TopName(), "LoadingAdWindow") << "the waiting window stays while it plays";
    ASSERT_NE(Advert(), nullptr);
    // Covers the rest of the advert and the payment after it.
    Step(WATCH_FRAMES);

    EXPECT_EQ(Coins(), coins + flow.coins);
    EXPECT_EQ(Gems(), gems + flow.gems);
    EXPECT_EQ(heard, flow.raised);
    EXPECT_TRUE(WasReported("ads", {{"rewarded_showed", ""}}));
    for (const Event& event : flow.reported) {
        EXPECT_TRUE(WasReported(event.name, event.parameters)) << event.name;
    }
    EXPECT_EQ(TopName(), "MainScreen") << "the waiting window went";

    // Three more seconds give a second payment or a late event time to appear.
    Step(180);
    EXPECT_EQ(Coins(), coins + flow.coins) << "paid once";
    EXPECT_EQ(heard.size(), flow.raised.size());
}

// The last argument turns each flow's name into the test name, so names must be unique and made of
// letters and digits. The second chance and the skin pay no currency, hence their zeros; their
// result shows in the events and reports.
INSTANTIATE_TEST_SUITE_P(
    Table, GoogleAdsHelperFlowTest,
    ::testing::Values(
        Flow{"Coins",
             [](GoogleAdsHelper& h) { h.StartCoinAds(); },
             100,
             0,
             {"OnGoldInc"},
             {{"shop", {{"buy", Free("coins", "requested")}}}, {"ads", Free("coins", "gained")}}},
        Flow{"Coins150",
             [](GoogleAdsHelper& h) { h.StartCoinAds150(); },
             150,
             0,
             {"OnGoldInc", "RemoveCoinsResultWindow"},
             {{"shop", {{"buy", Free("coins150", "requested")}}},
              {"ads", Free("coins150", "gained")}}},
        Flow{"Gem",
             [](GoogleAdsHelper& h) { h.StartGemAds(); },
             0,
             1,
             {"OnDiamondInc"},
             {{"shop", {{"buy", Free("gems", "requested")}}}, {"ads", Free("gems", "gained")}}},
        Flow{"SecondChance",
             [](GoogleAdsHelper& h) { h.StartResAds(); },
             0,
             0,
             {"OnSaveMeSuccesfull"},
             {{"levels", {{"0_0", AnalyticsParameters{{"res_buy", "_ads"}}}}}}},
        Flow{"Skin",
             [](GoogleAdsHelper& h) { h.StartSkinAds(Assets::SKIN_FISH1_2_ITEM_ID); },
             0,
             0,
             {"CloseSkinOfferWindow"},
             {{"ads", {{"skins", AnalyticsParameters{{"skin_fish1_2_item_id", "gained"}}}}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GoogleAdsHelperTest, TheSkinAdvertGivesTheOfferedSkin) {
    Open();
    helper->StartSkinAds(Assets::SKIN_FISH1_2_ITEM_ID);
    Step(WATCH_FRAMES);
    EXPECT_EQ(platform::Inventory::Current().GetBalance(Assets::SKIN_FISH1_2_ITEM_ID), 1);
    // The request is emptied by the payment, so a later advert does not find it again.
    EXPECT_TRUE(helper->skin.empty());
}

TEST_F(GoogleAdsHelperTest, ACoinAdvertSkippedThenAGemOneWatchedPaysOneGemAndNoCoins) {
    Open();
    const int coins = Coins();
    const int gems = Gems();
    helper->StartCoinAds();
    Step();
    Skip();
    EXPECT_EQ(TopName(), "MainScreen") << "a skip closes the waiting window";
    // A skip drops the request. If it stayed, the gem advert below would pay coins instead,
    // because coins are paid before gems.
    EXPECT_FALSE(helper->coins);

    helper->StartGemAds();
    Step(WATCH_FRAMES);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Gems(), gems + 1);
}

TEST_F(GoogleAdsHelperTest, NoAdvertAfterSixTriesShowsTheErrorAndTheCoinsWaitForTheNextAdvert) {
    Open({.fillRate = 0.0, .loadSeconds = 0.0, .lengthSeconds = ADVERT_SECONDS});
    const int coins = Coins();
    const int gems = Gems();
    helper->StartCoinAds();
    // 330 frames are still inside the search and 390 are past it, so it gives up somewhere between
    // 5.5 and 6.5 seconds.
    Step(static_cast<int>(5.5 * 60));
    EXPECT_EQ(TopName(), "LoadingAdWindow") << "still looking after five and a half seconds";
    Step(60);
    EXPECT_EQ(TopName(), "ErrorWindowAdShow");
    EXPECT_EQ(WindowsNamed("LoadingAdWindow"), 0);
    // Unlike a skip, a search that found nothing keeps the request for a later advert.
    EXPECT_TRUE(helper->coins) << "the request stays";
    EXPECT_EQ(Coins(), coins);

    engine::Events::Raise(E::CLOSE_ERROR_WINDOW);
    // The fill rate goes back to its default, with which the next search finds an advert.
    platform::RewardedAds::Current().Configure({.loadSeconds = 0.0, .lengthSeconds = 1.0});
    helper->StartGemAds();
    // Allows 90 frames for the search and 150 for watching. One advert pays one request, so the
    // older coins are paid and the gem stays marked.
    Step(static_cast<int>(1.5 * 60) + WATCH_FRAMES);
    EXPECT_EQ(Coins(), coins + 100) << "coins come before gems";
    EXPECT_EQ(Gems(), gems);
    EXPECT_TRUE(helper->diamonds) << "the gem waits for the next advert";

    // Makes no new request: it looks for an advert for what is still waiting, here the gem.
    helper->TryShowAds();
    Step(static_cast<int>(1.5 * 60) + WATCH_FRAMES);
    EXPECT_EQ(Gems(), gems + 1);
}

TEST_F(GoogleAdsHelperTest, ASecondRequestWhileOneWaitsOpensNoSecondWaitingWindow) {
    Open({.fillRate = 0.0, .loadSeconds = 0.0, .lengthSeconds = ADVERT_SECONDS});
    helper->StartCoinAds();
    Step(30);
    helper->StartGemAds();
    Step(30);
    EXPECT_EQ(WindowsNamed("LoadingAdWindow"), 1);
    // Together with the 60 frames before, this is 8 seconds, long enough for a second search begun
    // at the second request to run out and show its own error.
    Step(7 * 60);
    EXPECT_EQ(WindowsNamed("ErrorWindowAdShow"), 1) << "one search, one error";
    // The main screen and the single error window.
    EXPECT_EQ(Menu().windows().size(), 2u);
}

TEST_F(GoogleAdsHelperTest, TwoFastTapsOnWatchShowOneAdvertAndPayOnce) {
    Open();
    const int coins = Coins();
    helper->StartCoinAds();
    helper->StartCoinAds();
    // The 180 extra frames leave room for a second advert to play and pay, if the second tap had
    // started one.
    Step(WATCH_FRAMES + 3 * 60);
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_EQ(WindowsNamed("LoadingAdWindow"), 0);
}

TEST_F(GoogleAdsHelperTest, TheSecondChanceArrivesWhilePlayIsFrozen) {
    Open();
    Listen(E::ON_SAVE_ME_SUCCESFULL);
    // With a time scale of zero, scaled time stands still. The advert, the waiting and the payment
    // must therefore run on real time, or the player would never get the second chance.
    engine::Time::SetTimeScale(0.0f);
    helper->StartResAds();
    Step(WATCH_FRAMES);
    EXPECT_EQ(Heard("OnSaveMeSuccesfull"), 1);
}

TEST_F(GoogleAdsHelperTest, CoinsCollectedInALevelAndNotYetSavedAreKeptWhenAnAdvertPays) {
    Open();
    const int coins = Coins();
    // These 20 coins are in the cached currency but not yet in the saved balance. The payment has
    // to add to them rather than overwrite them: from 400, both balance and cache end at 520.
    App::GiveToCachedCurrency(Assets::GOLD_CURRENCY_ITEM_ID, 20);
    helper->StartCoinAds();
    Step(WATCH_FRAMES);
    EXPECT_EQ(Coins(), coins + 20 + 100);
    EXPECT_EQ(App::GetCachedCurrencyById(Assets::GOLD_CURRENCY_ITEM_ID)->value, coins + 120);
}

TEST_F(GoogleAdsHelperTest, ClosingTheWaitingWindowStopsTheSearchAndTheRequestWaits) {
    Open({.fillRate = 0.0, .loadSeconds = 0.0, .lengthSeconds = ADVERT_SECONDS});
    helper->StartCoinAds();
    Step(60);
    helper->StopWaiting();
    // 8 seconds go past the point where an unstopped search would have shown its error. The
    // request itself stays marked.
    Step(8 * 60);
    EXPECT_EQ(TopName(), "MainScreen") << "no error window after the player gave up waiting";
    EXPECT_TRUE(helper->coins);
}

TEST_F(GoogleAdsHelperTest, AdvertsWaitForTheConsentAnswer) {
    // Does not use Open, which would settle the policy beforehand. Inside the region the consent
    // window comes up first and holds the service back.
    platform::ConsentRegion::Current().SetRegion(platform::ConsentRegion::Status::Inside);
    OpenMenus();
    ASSERT_EQ(TopName(), "ContestWIndow");
    EXPECT_FALSE(platform::RewardedAds::Current().IsInitialized());
    // The answer carries false, and the service starts all the same; the policy is then not due
    // again.
    engine::Events::Raise(E::CLOSE_CONSENT_WINDOW, false);
    EXPECT_TRUE(platform::RewardedAds::Current().IsInitialized());
    EXPECT_FALSE(ProgressManager::IsPolicyNeedToShow());
}

// A crash in the middle of an advert: what was paid before is saved, the advert cut short
// pays nothing, and the next start finds nothing left to pay.
TEST_F(GoogleAdsHelperTest, AKillDuringAnAdvertKeepsWhatWasPaidAndPaysNothingTwice) {
    // A fresh game has 400 coins.
    constexpr int FRESH_COINS = 400;
    // The child returns true once it has reached the state to be killed in: the first advert paid
    // and the second on screen. A wrong first payment ends it early with false.
    RunKilledChild([this] {
        Open();
        helper->StartCoinAds();
        Step(WATCH_FRAMES);
        if (Coins() != FRESH_COINS + 100) {
            return false;
        }
        helper->StartCoinAds();
        // 30 frames are half of the one second advert, so the kill falls in the middle of it.
        Step(30);
        return Advert() != nullptr;
    });
    // Opens the game again on the save the child left behind. The 100 coins of the first advert
    // must be there and nothing for the second.
    Open();
    EXPECT_EQ(Coins(), FRESH_COINS + 100);
    Step(5 * 60);
    EXPECT_EQ(Coins(), FRESH_COINS + 100) << "nothing is paid at the next start";
}

}  // namespace
}  // namespace gillwick::test
