/*
 * Drives the real menus through the consent question, the policy page, the rating window, the
 * feedback offer and the counts of starts and days behind the rating question. A test opens the
 * menus on a fixed clock, raises a game event or calls RateMe directly, steps the frames and taps
 * buttons by name. It then checks which window has the focus, which events were heard, which
 * addresses the device kept and what was saved. Saved values are read through a second store on
 * the same database. Most table tests open the menus once for all their rows, so each row must put
 * back the state that the row before it changed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/GameEvents.h"
#include "core/ProgressManager.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Toggle.h"
#include "platform/CalendarClock.h"
#include "platform/ConsentRegion.h"
#include "platform/Device.h"
#include "platform/Localization.h"
#include "platform/RewardedAds.h"
#include "ui/ContestWindow.h"
#include "ui/FeedbackOffer.h"
#include "ui/MenuFixture.h"
#include "ui/PrivacyPolicy.h"
#include "ui/RateMe.h"
#include "ui/RateWindow.h"

namespace gillwick {
namespace {

using Menu = MenuController;
using Platform = platform::Device::Platform;

// The clock source and the expected dates both use this one value. It lives at namespace scope, so
// the clock's lambda can read it without capturing anything.
const ProgressManager::Date TODAY{std::chrono::year{2024}, std::chrono::March, std::chrono::day{5}};

// The menus of a first start, on a clock that reads the 5th of March 2024, with addresses
// kept instead of opened.
class PrivacyRatingTest : public test::MenuFixture {
  protected:
    PrivacyRatingTest() {
        // The time of ten in the morning must not matter: the checks compare whole dates with
        // TODAY.
        platform::CalendarClock::Current().SetSource(
            [] { return std::chrono::sys_days{TODAY} + std::chrono::hours{10}; });
        platform::Device::Current().SetOffDesktop(true);
        // The address is static and a set one wins over the shipped page, so it is emptied before
        // and after each test. Otherwise one test's address would reach the next.
        App::desktopPolicy.clear();
    }
    ~PrivacyRatingTest() override { App::desktopPolicy.clear(); }

    void OpenMenusInside() {
        platform::ConsentRegion::Current().SetRegion(platform::ConsentRegion::Status::Inside);
        OpenMenus();
        // The name is compared letter for letter, including its capital I, so it must change
        // together with the window's own name.
        ASSERT_EQ(TopName(), "ContestWIndow");
    }

    // A later start: the question settled, the day's calendar taken.
    void OpenSettledMenus() {
        // The policy is settled before the menus open, so that the consent question does not take
        // the top place. The daily reward is then expected there after three steps, and is removed
        // to leave the main screen focused.
        ProgressManager::NoNeedPolicyForUser();
        OpenMenus();
        Step(3);
        ASSERT_EQ(TopName(), "DailyReward");
        Menu().DestroyFocusedMenu();
        ASSERT_EQ(TopName(), "MainScreen");
    }

    // Call this only while the consent window is open: the switch is found by object name and
    // dereferenced at once.
    engine::Toggle& Switch() {
        return *engine::GameObject::Find("Consent")->GetComponent<engine::Toggle>();
    }

    // What a later run would read from the save.
    int Saved(std::string_view key) {
        // The new store knows nothing of the running game's own store, so it sees a value only
        // once that has been written to the database.
        engine::PrefsStore later(&database);
        return later.GetInt(key);
    }

    RateMe& Rating() { return *Menu().rateMe; }
    const std::vector<std::string>& Opened() { return platform::Device::Current().opened(); }
};

// --- The consent window ---

TEST_F(PrivacyRatingTest, TheConsentAnswerIsSavedAtOnceAndReachesTheAdvertService) {
    // A row gives the stored refusal, whether the switch is tapped, the closing button and the
    // expected result. In the last row the switch starts off, one tap turns it on, and closing
    // yields personalised adverts and a stored refusal of 0.
    struct Case {
        const char* name;
        bool refusedBefore;
        bool flip;
        const char* button;
        bool personalised;
    };
    const Case cases[] = {
        {"first answer kept as shown", false, false, "Ok", true},
        {"switched off", false, true, "Ok", false},
        {"an earlier refusal shows and is kept", true, false, "Close", false},
        {"an earlier refusal switched back on", true, true, "Close", true},
    };
    OpenSettledMenus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored value is a refusal while the switch shows consent, so true here must open the
        // window with the switch off.
        ProgressManager::SetAdsConsentFalse(c.refusedBefore);
        engine::Events::Raise(GameEvents::ON_OPEN_CONSENT);
        Step();
        ASSERT_TRUE(Menu().FocusedMenuIs<ContestWindow>());
        EXPECT_EQ(Switch().isOn(), !c.refusedBefore);
        std::vector<bool> heard;
        // Events are delivered to a member function of an object, so this small listener holds a
        // pointer to the list it fills.
        struct Ear {
            std::vector<bool>* heard;
            void Consent(bool on) { heard->push_back(on); }
        } ear{&heard};
        engine::Events::Add(GameEvents::CLOSE_CONSENT_WINDOW, &ear, &Ear::Consent);

        if (c.flip) {
            Tap("Consent");
        }
        Tap(c.button);

        // The listener lives only for this pass of the loop, so it is removed before the pass
        // ends. Left in place, the next closing would call an object that is gone.
        engine::Events::Remove(GameEvents::CLOSE_CONSENT_WINDOW, &ear, &Ear::Consent);
        // Comparing the whole list also checks that the event came exactly once for one answer.
        EXPECT_EQ(heard, std::vector<bool>{c.personalised});
        EXPECT_FALSE(Menu().FocusedMenuIs<ContestWindow>());
        EXPECT_EQ(platform::RewardedAds::Current().personalisedConsent(), c.personalised);
        EXPECT_TRUE(platform::RewardedAds::Current().IsInitialized());
        // The saved number is turned round as well: 0 for personalised adverts, 1 for a refusal.
        EXPECT_EQ(Saved("adsconsent"), c.personalised ? 0 : 1);
        EXPECT_EQ(Saved("policy"), 2) << "settled, and saved before the run ends";
    }
}

// Until the player answers, the adverts of this run do not personalise and nothing is saved.
TEST_F(PrivacyRatingTest, TheBackKeyPutsTheConsentQuestionAsideUnansweredUntilTheNextStart) {
    OpenMenusInside();
    PressBack();
    EXPECT_FALSE(Menu().FocusedMenuIs<ContestWindow>());
    EXPECT_TRUE(ProgressManager::IsPolicyNeedToShow());
    EXPECT_EQ(platform::RewardedAds::Current().personalisedConsent(), false);
    EXPECT_TRUE(platform::RewardedAds::Current().IsInitialized());
}

// The window stays open for all three taps, so the address has to be worked out anew at each one:
// first for English, then for Russian, then from the set address. That last one is passed on
// unchanged, even with its space.
TEST_F(PrivacyRatingTest, ThePolicyButtonOpensThePageOfTheGameInThePlayersLanguage) {
    OpenMenusInside();
    Tap("Policy");
    platform::Localization::Current().SetLanguage("ru");
    Tap("Policy");
    App::desktopPolicy = "https://example.org/gillwick privacy";
    Tap("Policy");

    // The checks below index the list up to 2, so the test stops here if a tap opened nothing.
    ASSERT_EQ(Opened().size(), 3u);
    EXPECT_TRUE(Opened()[0].starts_with("file:///")) << Opened()[0];
    EXPECT_TRUE(Opened()[0].ends_with("/privacy/en.html")) << Opened()[0];
    EXPECT_TRUE(Opened()[1].ends_with("/privacy/ru.html")) << Opened()[1];
    EXPECT_EQ(Opened()[2], "https://example.org/gillwick privacy") << "a set address wins";
    EXPECT_TRUE(Menu().FocusedMenuIs<ContestWindow>()) << "the question still waits";
}

TEST_F(PrivacyRatingTest, EachPlatformHasItsOwnPolicyAndAMissingPageFallsBackToEnglish) {
    App::androidPolicy = "https://example.org/android";
    App::iosPolicy = "https://example.org/ios";
    // The platform is passed in, so both phone addresses can be checked without changing the
    // device's platform.
    EXPECT_EQ(PrivacyPolicy::Location(Platform::Android), "https://example.org/android");
    EXPECT_EQ(PrivacyPolicy::Location(Platform::IPhone), "https://example.org/ios");
    EXPECT_TRUE(PrivacyPolicy::ShippedPage("de").ends_with("/privacy/en.html"));
    // A folder with a space is escaped so that the address stays one address.
    EXPECT_EQ(platform::Device::FileUrl("/opt/my games/en.html"), "file:///opt/my%20games/en.html");
}

// --- The rating question ---

TEST_F(PrivacyRatingTest, OnlyAnIPhoneAsksForARatingAndOnlyUntilTheAnswer) {
    struct Case {
        Platform platform;
        bool rated;
        bool asks;
    };
    const Case cases[] = {
        {Platform::Desktop, false, false},
        {Platform::Android, false, false},
        {Platform::IPhone, false, true},
        {Platform::IPhone, true, false},
    };
    // The policy is settled first so that the consent question plays no part. Check is then called
    // by hand for each row, and the event count is cleared every time.
    ProgressManager::NoNeedPolicyForUser();
    OpenMenus();
    Listen(GameEvents::CREATE_RATE_WINDOW);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(platform::Device::PlatformName(c.platform)) +
                     (c.rated ? " rated" : ""));
        heard.clear();
        platform::Device::Current().SetPlatform(c.platform);
        // The flag is written straight to the prefs, since a row may need the player unrated
        // again.
        engine::Prefs::SetInt("rated", c.rated ? 1 : 0);
        Rating().Check();
        EXPECT_EQ(Heard("CreateRateWindow"), c.asks ? 1 : 0);
    }
}

// Close, NotNow and Rate all store the rated flag; they differ only in the event they raise and in
// whether the store page opens.
TEST_F(PrivacyRatingTest, EveryAnswerOfTheRatingWindowIsFinal) {
    struct Case {
        const char* button;
        bool notNow;
        bool market;
    };
    const Case cases[] = {{"Close", false, false}, {"NotNow", true, false}, {"Rate", false, true}};
    OpenSettledMenus();
    Listen(GameEvents::NOT_NOW_CLICK);
    Listen(GameEvents::GO_TO_MARKET);
    Rating().storePage = "https://example.org/store";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        heard.clear();
        // The row before has left the player rated, so the flag is cleared before the window is
        // asked for again.
        engine::Prefs::SetInt("rated", 0);
        ProgressManager::SetGameStarted(4);
        engine::Events::Raise(GameEvents::CREATE_RATE_WINDOW);
        Step();
        ASSERT_TRUE(Menu().FocusedMenuIs<RateWindow>());
        // The size is copied before the tap because Opened() refers to the device's own growing
        // list.
        const std::size_t opened = Opened().size();

        Tap(c.button);

        EXPECT_FALSE(Menu().FocusedMenuIs<RateWindow>());
        EXPECT_EQ(Saved("rated"), 1);
        EXPECT_EQ(Heard("NotNowClick"), c.notNow ? 1 : 0);
        EXPECT_EQ(Heard("GoToMarket"), c.market ? 1 : 0);
        EXPECT_EQ(ProgressManager::GetGameStartedCount(), 4) << "a rated player's counts stay";
        EXPECT_EQ(Opened().size(), opened + (c.market ? 1 : 0));
    }
    // The Rate row has to stay last, or the last address would not be the store page.
    EXPECT_EQ(Opened().back(), "https://example.org/store") << "the desktop's review prompt";
    int shows = 0;
    int rates = 0;
    for (const auto& event : Reported()) {
        if (event.name == "rate") {
            shows += event.parameters.contains("show") ? 1 : 0;
            rates += event.parameters.contains("rate") ? 1 : 0;
        }
    }
    // Each of the three openings reports a show, while only the Rate button reports a rate.
    EXPECT_EQ(shows, 3);
    EXPECT_EQ(rates, 1);
}

// This differs from the window's Close button, which stores the player as rated. After the back
// key the question stays open.
TEST_F(PrivacyRatingTest, TheBackKeyClosesTheRatingWindowWithoutAnAnswer) {
    OpenSettledMenus();
    engine::Events::Raise(GameEvents::CREATE_RATE_WINDOW);
    Step();
    ASSERT_TRUE(Menu().FocusedMenuIs<RateWindow>());
    PressBack();
    EXPECT_FALSE(Menu().FocusedMenuIs<RateWindow>());
    EXPECT_FALSE(ProgressManager::IsRated());
}

// --- The feedback offer ---

TEST_F(PrivacyRatingTest, WritingFeedbackOpensOneEscapedMailAndEndsTheQuestions) {
    ProgressManager::NoNeedPolicyForUser();
    OpenMenus();
    // A second visit to the menus brings a second controller, which must not write twice.
    runtime.scenes().LoadScene(Menu::MENU_SCENE);
    Step(2);
    // The text has a space, a plus and an at sign, so that each has to be escaped: to %20, %2B and
    // %40.
    Rating().email = "fish feedback+1@gillwick.example";
    engine::Events::Raise(GameEvents::OPEN_FEEDBACK_OFFER_WINDOW);
    Step();
    ASSERT_TRUE(Menu().FocusedMenuIs<FeedbackOffer>());

    Tap("Write");

    EXPECT_FALSE(Menu().FocusedMenuIs<FeedbackOffer>());
    // The list must hold exactly one entry, so a mail from each of the two controllers would fail
    // here.
    EXPECT_EQ(Opened(),
              (std::vector<std::string>{
                  "mailto:fish%20feedback%2B1%40gillwick.example?subject=Gillwick%20Feedback"}));
    EXPECT_EQ(Saved("rated"), 1);
}

TEST_F(PrivacyRatingTest, NotNowOnTheFeedbackOfferStartsTheCountsAgainFromToday) {
    OpenSettledMenus();
    for (const char* button : {"NotNow", "Close"}) {
        SCOPED_TRACE(button);
        // Both values are set again for each button, so the second cannot pass on what the first
        // left. The count must go from 7 to 0 and the date from May 2023 to TODAY.
        ProgressManager::SetGameStarted(7);
        ProgressManager::SetDateForRate(
            {std::chrono::year{2023}, std::chrono::May, std::chrono::day{1}});
        engine::Events::Raise(GameEvents::OPEN_FEEDBACK_OFFER_WINDOW);
        Step();
        ASSERT_TRUE(Menu().FocusedMenuIs<FeedbackOffer>());

        Tap(button);

        EXPECT_FALSE(Menu().FocusedMenuIs<FeedbackOffer>());
        EXPECT_FALSE(ProgressManager::IsRated());
        EXPECT_EQ(Saved("game_started"), 0);
        EXPECT_EQ(ProgressManager::GetDateForRate(), TODAY);
        EXPECT_TRUE(Opened().empty());
    }
}

// --- The counts ---

TEST_F(PrivacyRatingTest, EachStartCountsAndTheFirstDailyCheckKeepsTheDay) {
    // Opening the menus counts as one start, which takes the 2 set here to 3. The daily check has
    // run within the three steps and stored the date.
    ProgressManager::SetGameStarted(2);
    ProgressManager::NoNeedPolicyForUser();
    OpenMenus();
    Step(3);
    EXPECT_EQ(ProgressManager::GetGameStartedCount(), 3);
    EXPECT_EQ(ProgressManager::GetDateForRate(), TODAY);

    // A later day's check keeps the first day.
    platform::CalendarClock::Current().SetSource(
        [] { return std::chrono::sys_days{TODAY} + std::chrono::days{3}; });
    Rating().IncDayAfterPlayedCount();
    EXPECT_EQ(ProgressManager::GetDateForRate(), TODAY);

    // Once rated nothing counts any more.
    ProgressManager::SetRated();
    engine::Prefs::SetString("date_for_rate", "");
    Rating().IncGamePlayedCount();
    Rating().IncDayAfterPlayedCount();
    Rating().RemindLater();
    // The count is still the 3 from the start above, and none of the three calls has written a new
    // date.
    EXPECT_EQ(ProgressManager::GetGameStartedCount(), 3);
    EXPECT_EQ(ProgressManager::GetDateForRate(), ProgressManager::MIN_DATE);
}

}  // namespace
}  // namespace gillwick
