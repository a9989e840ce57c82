#pragma once

#include <array>
#include <string_view>

#include "economy/DateUtils.h"
#include "engine/core/Behaviour.h"

namespace engine {
class TextMesh;
}

namespace platform {
class Notifications;
}

namespace gillwick {

// Decides on each menu visit whether the day's reward is due and which of the five it is,
// pays it when the player takes it, and schedules the reminder for the next day. The calendar
// counts days by DateUtils' date: a day after the last reward taken is the next day of the
// streak, a skipped day or the end of the fifth day starts it again. Lives on the menu scene's
// object "DailyRewardCheck".
class DailyRewardCheck : public engine::Behaviour {
  public:
    static constexpr std::string_view OBJECT_NAME = "DailyRewardCheck";
    static constexpr std::string_view CHANNEL_ID = "channel_id";
    static constexpr std::string_view CHANNEL_NAME = "Default Game Channel";
    static constexpr std::string_view CHANNEL_DESCRIPTION = "Generic notifications";
    static constexpr int DAYS = 5;
    // Rewards 0 to 2 are coins, 3 and 4 gems.
    static constexpr int FIRST_GEM_DAY = 3;
    static constexpr int NO_REWARD = -1;
    // The gifts by day of the streak: coins, then gems.
    static constexpr std::array<int, DAYS> BONUSES{100, 500, 1000, 3, 5};

    std::array<int, DAYS> bonuses = BONUSES;
    // The reward on offer; NO_REWARD when none is.
    int currentIndex = NO_REWARD;
    platform::Notifications* manager = nullptr;
    // Texts in the current language that the reminder is written with.
    engine::TextMesh* title = nullptr;
    engine::TextMesh* description = nullptr;

    void Start() override;

    // Fetches the date and, when a reward is due, offers it ("OnShowDailyReward").
    void StartDailyCheck();
    // True when no reward was ever taken or the last one was taken on an earlier calendar
    // day; then the reminder for the next day is scheduled too.
    bool IsBonusToday(DateUtils::DateTime date);
    // The reward due on this date: the day after the last reward continues the streak, up to
    // its fifth day; anything else starts it again at 0.
    int GetBonusIndex(DateUtils::DateTime currentDate) const;
    // Schedules the reminder for a day after `date`, at the computer's time that is as far away.
    void CreateNotif(DateUtils::DateTime date);
    // Hours from current to next.
    double GetDiff(DateUtils::DateTime next, DateUtils::DateTime current) const;
    // The player took the offered reward: the days are saved and the reward paid.
    void SetBonus();

  private:
    engine::Routine UpdateCurrentDate();
    // Finds the notifications service and sets up the game's channel once.
    platform::Notifications& Manager();
};

}  // namespace gillwick
