/*
 * Drives the static ProgressManager calls on a started game and checks both what they return and
 * where it is stored: volumes, flags and the rating date in the preferences, reward dates and the
 * first-start mark as inventory balances. The fixture starts the game before each test body, so
 * the starting goods and the first-start record already exist. Tests often write through one side
 * and read through the other, which pins the stored keys and formats along with the behaviour.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameEvents.h"
#include "core/GameFixture.h"
#include "core/ProgressManager.h"
#include "economy/Assets.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "platform/Inventory.h"

namespace gillwick {
namespace {

using namespace std::chrono;
using Date = ProgressManager::Date;

class ProgressManagerTest : public test::GameFixture {
  protected:
    void SetUp() override { StartGame(); }

    // What the next run reads from the preferences saved on disk.
    engine::PrefsStore NextRun() { return engine::PrefsStore(&database); }

    // The setters under test write reward dates into this same inventory, so balances read here
    // show what they did.
    platform::Inventory& inventory = platform::Inventory::Current();
};

TEST_F(ProgressManagerTest, VolumesReadTheirDefaultsUntilSetAndZeroSurvivesAsMuted) {
    EXPECT_EQ(ProgressManager::GetMusicVolume(), 0.5f);
    EXPECT_EQ(ProgressManager::GetSoundVolume(), 1.0f);

    ProgressManager::SetMusicVolume(0.0f);
    ProgressManager::SetSoundVolume(0.25f);

    // Zero is stored as -1 to keep it apart from a volume never set, which reads as 0.5 for music.
    // The getter turns -1 back into 0.
    EXPECT_EQ(engine::Prefs::GetFloat("music_volume"), -1.0f);
    EXPECT_EQ(ProgressManager::GetMusicVolume(), 0.0f);
    EXPECT_EQ(ProgressManager::GetSoundVolume(), 0.25f);
    // The volume setters save at once: the next run has them even without a save at quit.
    EXPECT_EQ(NextRun().GetFloat("music_volume"), -1.0f);
    EXPECT_EQ(NextRun().GetFloat("sound_volume"), 0.25f);
}

// A save edited by hand (or from some other build) may hold any number: the game plays at the
// nearest volume it can and says what it found.
TEST_F(ProgressManagerTest, ASavedVolumeOutsideZeroToOneIsReadAsTheNearestVolume) {
    // The stored number goes straight into the preference, past the setter. -1 is the stored form
    // of muted and gives 0 silently, while -0.5 gives 0 with a warning. NaN has no nearest volume,
    // so it falls back to the 0.5 default.
    struct Case {
        float stored;
        float music;
        bool warned;
    };
    const Case cases[] = {
        {-1.0f, 0.0f, false},
        {0.3f, 0.3f, false},
        {1.0f, 1.0f, false},
        {7.0f, 1.0f, true},
        {-0.5f, 0.0f, true},
        {std::numeric_limits<float>::quiet_NaN(), 0.5f, true},
        {std::numeric_limits<float>::infinity(), 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        std::vector<std::string> warnings;
        // The sink refers to a vector that lives for one pass, so each pass installs its own
        // before the volume is read.
        engine::Log::SetSink([&warnings](engine::Log::Level level, std::string_view text) {
            if (level == engine::Log::Level::Warning) {
                warnings.emplace_back(text);
            }
        });
        engine::Prefs::SetFloat("music_volume", c.stored);

        EXPECT_EQ(ProgressManager::GetMusicVolume(), c.music);
        // The count is asserted because warnings[0] is read next, which needs at least one
        // element.
        ASSERT_EQ(warnings.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_NE(warnings[0].find("music_volume"), std::string::npos) << warnings[0];
        }
    }
    // The last sink refers to a vector that ended with the loop, so it must not stay installed.
    engine::Log::SetSink(nullptr);
}

TEST_F(ProgressManagerTest, ThePolicyIsToBeShownUntilSettled) {
    EXPECT_TRUE(ProgressManager::IsPolicyNeedToShow());
    // A stored value is not enough to settle the policy: 1 still asks for it, and the 2 written by
    // NoNeedPolicyForUser ends it.
    engine::Prefs::SetInt("policy", 1);
    EXPECT_TRUE(ProgressManager::IsPolicyNeedToShow());
    ProgressManager::NoNeedPolicyForUser();
    EXPECT_FALSE(ProgressManager::IsPolicyNeedToShow());
    EXPECT_EQ(engine::Prefs::GetInt("policy"), 2);
}

// Each flag reads false until set, and is stored under its own key as 1.
TEST_F(ProgressManagerTest, FlagsAreStoredUnderTheirKeys) {
    // std::function lets plain static functions share the table with lambdas that supply an
    // argument.
    struct Case {
        const char* key;
        std::function<void()> set;
        std::function<bool()> read;
    };
    const Case cases[] = {
        {"rated", ProgressManager::SetRated, ProgressManager::IsRated},
        {"tutorial", ProgressManager::SetTutorialComplete, ProgressManager::IsTutorialCompleted},
        {"tutorial2", ProgressManager::SetTutorial2Complete, ProgressManager::IsTutorial2Completed},
        {"tutorial3", ProgressManager::SetTutorial3Complete, ProgressManager::IsTutorial3Completed},
        {"controls", [] { ProgressManager::SetControlTilt(true); }, ProgressManager::IsControlTilt},
        {"adsconsent", [] { ProgressManager::SetAdsConsentFalse(true); },
         ProgressManager::IsAdsConsentFalse},
        {"skin_offer_0_2", [] { ProgressManager::SetSkinOfferTrueFor("0_2"); },
         [] { return ProgressManager::IsSkinOfferShowed("0_2"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Reading before setting shows that neither the start nor an earlier row touched this
        // flag, for example that "tutorial" leaves "tutorial2" unset.
        EXPECT_FALSE(c.read());
        c.set();
        EXPECT_TRUE(c.read());
        EXPECT_EQ(engine::Prefs::GetInt(c.key), 1);
    }
    // Offers are remembered per skin: "0_2" was set by the table, and "0_4" must not follow it.
    EXPECT_FALSE(ProgressManager::IsSkinOfferShowed("0_4"));
    ProgressManager::SetControlTilt(false);
    EXPECT_FALSE(ProgressManager::IsControlTilt());
    ProgressManager::SetGameStarted(3);
    EXPECT_EQ(ProgressManager::GetGameStartedCount(), 3);
}

TEST_F(ProgressManagerTest, TheRatingDateIsWrittenWithTwoDigitsAndReadWithOneOrTwo) {
    // MIN_DATE stands for "no date". The getter returns it when nothing is stored and again when
    // the stored text cannot be parsed.
    EXPECT_EQ(ProgressManager::GetDateForRate(), ProgressManager::MIN_DATE);

    // Day and month are both below 13 on purpose to the check: if they were swapped, the text
    // would still be valid but would mean 3 May.
    ProgressManager::SetDateForRate(2024y / March / 5d);
    EXPECT_EQ(engine::Prefs::GetString("date_for_rate"), "05/03/2024");
    EXPECT_EQ(ProgressManager::GetDateForRate(), 2024y / March / 5d);

    engine::Prefs::SetString("date_for_rate", "5/3/2024");
    EXPECT_EQ(ProgressManager::GetDateForRate(), 2024y / March / 5d);

    engine::Prefs::SetString("date_for_rate", "5th of March");
    EXPECT_EQ(ProgressManager::GetDateForRate(), ProgressManager::MIN_DATE);
    // back() needs a non-empty list, hence the assertion. The logged error has to quote the text
    // that failed.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("\"5th of March\""), std::string::npos);
}

TEST_F(ProgressManagerTest, DatesParseOnlyInDayMonthYearForm) {
    struct Case {
        const char* text;
        std::optional<Date> date;
    };
    // Day and month take one or two digits and the year exactly four, with slashes between and
    // nothing around them. The day must also exist: 29/2/2024 is in a leap year and parses,
    // 29/2/2023 does not. In 5/13/2024 the second number is the month, so it is refused.
    const Case cases[] = {
        {"05/03/2024", 2024y / March / 5d},
        {"5/03/2024", 2024y / March / 5d},
        {"05/3/2024", 2024y / March / 5d},
        {"5/3/2024", 2024y / March / 5d},
        {"31/12/2024", 2024y / December / 31d},
        {"29/2/2024", 2024y / February / 29d},
        {"29/2/2023", std::nullopt},
        {"32/1/2024", std::nullopt},
        {"5/13/2024", std::nullopt},
        {" 5/3/2024", std::nullopt},
        {"5/3/2024 ", std::nullopt},
        {"5/3/24", std::nullopt},
        {"5/3/20245", std::nullopt},
        {"005/3/2024", std::nullopt},
        {"5-3-2024", std::nullopt},
        {"0/3/2024", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        // The quotes in the message make a leading or trailing space visible.
        EXPECT_EQ(ProgressManager::ParseDate(c.text), c.date) << '"' << c.text << '"';
    }
}

TEST_F(ProgressManagerTest, ADailyRewardDateReplacesTheOldOneInsteadOfAddingToIt) {
    // A date is kept as three balances. Adding 31/12/2024 to this one would leave day 36, month 23
    // and year 4048.
    ProgressManager::SetStartDailyReward(2024y / November / 5d);
    // Listening begins after the first date is stored, so the count covers the second write alone.
    Listen(GameEvents::ON_GOODS_CHANGE);

    ProgressManager::SetStartDailyReward(2024y / December / 31d);

    EXPECT_EQ(inventory.GetBalance(Assets::START_DAY_ITEM_ID), 31);
    EXPECT_EQ(inventory.GetBalance(Assets::START_MONTH_ITEM_ID), 12);
    EXPECT_EQ(inventory.GetBalance(Assets::START_YEAR_ITEM_ID), 2024);
    EXPECT_EQ(ProgressManager::GetStartDailyReward(), 2024y / December / 31d);
    EXPECT_EQ(Heard("OnGoodsChange"), 6) << "three takes and three gives";
    EXPECT_EQ(ProgressManager::GetLastDailyReward(), ProgressManager::MIN_DATE);
}

TEST_F(ProgressManagerTest, ADailyRewardDateWithAnyPartMissingIsNoDate) {
    ASSERT_TRUE(inventory.Give(Assets::START_DAY_ITEM_ID, 5));
    ASSERT_TRUE(inventory.Give(Assets::START_MONTH_ITEM_ID, 3));
    // The year balance is still 0, so day 5 and month 3 do not make a date until the year is given
    // below.
    EXPECT_EQ(ProgressManager::GetStartDailyReward(), ProgressManager::MIN_DATE);

    ASSERT_TRUE(inventory.Give(Assets::START_YEAR_ITEM_ID, 2024));
    EXPECT_EQ(ProgressManager::GetStartDailyReward(), 2024y / March / 5d);

    ProgressManager::SetLastDailyReward(2025y / January / 2d);
    EXPECT_EQ(ProgressManager::GetLastDailyReward(), 2025y / January / 2d);
    // The start and last dates use separate items, so writing one must leave the other as it was.
    EXPECT_EQ(ProgressManager::GetStartDailyReward(), 2024y / March / 5d);
}

TEST_F(ProgressManagerTest, TheFirstStartIsRecordedOnce) {
    EXPECT_FALSE(ProgressManager::IsFirstStart()) << "starting the game records it";
    EXPECT_EQ(inventory.GetBalance(Assets::FIRST_START_ITEM_ID), 1);
    // The balance serves as a yes-or-no mark, so a repeated call must leave it at 1.
    ProgressManager::SetFirstStart();
    EXPECT_EQ(inventory.GetBalance(Assets::FIRST_START_ITEM_ID), 1);
}

}  // namespace
}  // namespace gillwick
