#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace gillwick {

// The one place that knows how settings and progress flags are kept between runs: most in the
// engine's preferences, and the first-start flag and the daily-reward dates as balances of
// never-sold inventory goods, so they are saved together with the player's currencies.
class ProgressManager {
  public:
    using Date = std::chrono::year_month_day;

    // Stands for "no date".
    static constexpr Date MIN_DATE{std::chrono::year::min(), std::chrono::January,
                                   std::chrono::day{1}};

    ProgressManager() = delete;

    // A volume of exactly 0 is stored as -1, since a stored 0 reads as "never set". The
    // volume setters save the preferences at once.
    static void SetMusicVolume(float volume);
    // 0.5 when never set.
    static float GetMusicVolume();
    static void SetSoundVolume(float volume);
    // 1.0 when never set.
    static float GetSoundVolume();
    static void SetControlTilt(bool t);
    static bool IsControlTilt();

    static bool IsFirstStart();
    static void SetFirstStart();

    static bool IsRated();
    static void SetRated();
    static void SetGameStarted(int i);
    static int GetGameStartedCount();
    // Stored as dd/MM/yyyy.
    static void SetDateForRate(Date date);
    // MIN_DATE when none is stored (or what is stored is not a date, which is logged).
    static Date GetDateForRate();

    static void SetTutorialComplete();
    static bool IsTutorialCompleted();
    static void SetTutorial2Complete();
    static bool IsTutorial2Completed();
    static void SetTutorial3Complete();
    static bool IsTutorial3Completed();

    static void NoNeedPolicyForUser();
    static bool IsPolicyNeedToShow();
    static void SetAdsConsentFalse(bool t);
    static bool IsAdsConsentFalse();

    // t is the offer key: world index, "_", level index ("0_2").
    static void SetSkinOfferTrueFor(std::string_view t);
    static bool IsSkinOfferShowed(std::string_view t);

    // The first day of the daily-reward streak and the day the last reward was taken; the
    // old balances are taken away before the new ones are given, in one change of the save.
    static void SetStartDailyReward(Date date);
    static Date GetStartDailyReward();
    static void SetLastDailyReward(Date date);
    static Date GetLastDailyReward();

    // Reads day/month/year with one or two digits for day and month and four for the year,
    // nothing around it; none for any other text or a day that does not exist.
    static std::optional<Date> ParseDate(std::string_view text);

  private:
    static float ReadVolume(std::string_view key, float unset);
    static void WriteVolume(std::string_view key, float volume);
    static void WriteDate(std::string_view day, std::string_view month, std::string_view year,
                          Date date);
    static Date ReadDate(std::string_view day, std::string_view month, std::string_view year);
};

}  // namespace gillwick
