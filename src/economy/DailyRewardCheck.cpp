/*
 * Runs the five-day reward streak from check to payout. A check waits for DateUtils to refresh the
 * shared date, compares it with the last rewarded day in ProgressManager and, if a reward is due,
 * schedules the next reminder, raises an event with the index and keeps it in currentIndex.
 * SetBonus later reads that index to save the day and pay, so a check has to come before it.
 */
#include "economy/DailyRewardCheck.h"

#include <string>

#include "core/GameEvents.h"
#include "core/ProgressManager.h"
#include "economy/Assets.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"
#include "engine/render/TextMesh.h"
#include "platform/CalendarClock.h"
#include "platform/Inventory.h"
#include "platform/Notifications.h"
#include "services/MyAnalytics.h"

namespace gillwick {
namespace {

using Days = std::chrono::duration<double, std::ratio<86400>>;
using Hours = std::chrono::duration<double, std::ratio<3600>>;

std::chrono::sys_days Midnight(ProgressManager::Date day) {
    return std::chrono::sys_days{day};
}

}  // namespace

void DailyRewardCheck::Start() {
    Manager();
}

// Start calls this early to have the channel ready, and CreateNotif goes through it too, so
// scheduling does not depend on Start having run. A service that is already initialized keeps its
// setup.
platform::Notifications& DailyRewardCheck::Manager() {
    if (manager == nullptr) {
        manager = &platform::Notifications::Current();
        if (!manager->IsInitialized()) {
            manager->Initialize({std::string(CHANNEL_ID), std::string(CHANNEL_NAME),
                                 std::string(CHANNEL_DESCRIPTION)});
        }
    }
    return *manager;
}

void DailyRewardCheck::StartDailyCheck() {
    StartRoutine(UpdateCurrentDate());
}

engine::Routine DailyRewardCheck::UpdateCurrentDate() {
    co_await DateUtils::GetCurrentDayCor();
    // MIN_DATE is the lowest value the type can hold, so the subtractions in the checks below
    // would overflow on it.
    if (DateUtils::currentDate == DateUtils::MIN_DATE) {
        co_return;
    }
    if (IsBonusToday(DateUtils::currentDate)) {
        const int index = GetBonusIndex(DateUtils::currentDate);
        engine::Events::Raise(GameEvents::ON_SHOW_DAILY_REWARD, index);
        currentIndex = index;
        engine::Log::Info("current index of waily reward " + std::to_string(index));
    }
}

bool DailyRewardCheck::IsBonusToday(DateUtils::DateTime date) {
    const ProgressManager::Date last = ProgressManager::GetLastDailyReward();
    if (last != ProgressManager::MIN_DATE) {
        // The last day is saved as its midnight, so a whole day has passed exactly when `date`
        // lies on a later calendar day.
        const double diff = Days(date - Midnight(last)).count();
        engine::Log::Info("diff prev day " + std::to_string(diff));
        // A date before the last rewarded day gives a negative difference and ends here as well,
        // so a clock set back earns nothing.
        if (diff < 1.0) {
            return false;
        }
    }
    CreateNotif(date);
    return true;
}

int DailyRewardCheck::GetBonusIndex(DateUtils::DateTime currentDate) const {
    const ProgressManager::Date last = ProgressManager::GetLastDailyReward();
    if (last == ProgressManager::MIN_DATE) {
        return 0;
    }
    const double sinceLast = Days(currentDate - Midnight(last)).count();
    // From 1.0 up to 2.0 means the calendar day right after the last reward. With the last one on
    // 3 March, 4 March 10:00 gives 34 hours, about 1.42, and the streak goes on; 5 March 00:00
    // gives 2.0 and it starts again.
    if (sinceLast < 1.0 || sinceLast >= 2.0) {
        return 0;
    }
    const ProgressManager::Date start = ProgressManager::GetStartDailyReward();
    if (start == ProgressManager::MIN_DATE) {
        return 0;
    }
    const auto sinceStart = std::chrono::floor<std::chrono::days>(currentDate - Midnight(start));
    // A streak start after the day asked about cannot come from this calendar: start again.
    const int day = static_cast<int>(sinceStart.count());
    // The index is the number of whole days since the streak began. Started on 1 March, 4 March
    // gives 3, the first gem day; 6 March gives 5, which is past the last gift and wraps to 0.
    return day >= 0 && day < DAYS ? day : 0;
}

void DailyRewardCheck::CreateNotif(DateUtils::DateTime date) {
    platform::Notifications::Reminder reminder;
    reminder.channelId = CHANNEL_ID;
    reminder.title = title != nullptr ? title->text : std::string();
    reminder.body = description != nullptr ? description->text : std::string();
    const DateUtils::DateTime next = date + std::chrono::days{1};
    const double hours = GetDiff(next, date);
    const std::optional<platform::CalendarClock::Moment> now =
        platform::CalendarClock::Current().Now();
    if (!now) {
        engine::Log::Warning("daily reward: the computer's clock cannot be read; no reminder");
        // Without a clock just the reminder is dropped; IsBonusToday still reports the reward as
        // due.
        return;
    }
    // The date may come from the time service and differ from the computer's clock, so the
    // distance is carried over instead of the time itself. If the service says 10:00 and the
    // computer 12:30, the reminder is set for 12:30 tomorrow.
    reminder.deliverAt = *now + std::chrono::round<std::chrono::seconds>(Hours(hours));
    engine::Log::Info("Server next daily " + platform::CalendarClock::UtcText(next));
    engine::Log::Info("local next daily " + platform::CalendarClock::LocalText(reminder.deliverAt));
    Manager().Schedule(reminder);
}

double DailyRewardCheck::GetDiff(DateUtils::DateTime next, DateUtils::DateTime current) const {
    const double hours = Hours(next - current).count();
    engine::Log::Info("diff between server " + std::to_string(hours));
    return hours;
}

void DailyRewardCheck::SetBonus() {
    if (currentIndex == NO_REWARD) {
        engine::Log::Info("no daily reward or not called previous method");
    }
    if (DateUtils::currentDate == DateUtils::MIN_DATE) {
        engine::Log::Warning("daily reward: no date has been received, so no day is saved");
    } else {
        const ProgressManager::Date today{
            std::chrono::floor<std::chrono::days>(DateUtils::currentDate)};
        // Index 0 opens a new streak, so its first day moves to today. On later days the start
        // must stay put, because GetBonusIndex counts from it.
        if (currentIndex == 0) {
            ProgressManager::SetStartDailyReward(today);
        }
        ProgressManager::SetLastDailyReward(today);
    }
    if (currentIndex >= 0) {
        MyAnalytics::DailyRewardEvent(std::to_string(currentIndex));
    }
    platform::Inventory& inventory = platform::Inventory::Current();
    // The two ranges choose the currency and also keep the array index in bounds: index 1 pays 500
    // coins, index 3 pays 3 gems, and NO_REWARD matches neither.
    if (currentIndex >= 0 && currentIndex < FIRST_GEM_DAY) {
        inventory.Give(Assets::GOLD_CURRENCY_ITEM_ID, bonuses[currentIndex]);
    } else if (currentIndex >= FIRST_GEM_DAY && currentIndex < DAYS) {
        inventory.Give(Assets::DIAMOND_CURRENCY_ITEM_ID, bonuses[currentIndex]);
    }
    // Clearing the offer keeps a second call from paying the same reward again.
    currentIndex = NO_REWARD;
}

}  // namespace gillwick
