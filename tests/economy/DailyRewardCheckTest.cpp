/*
 * Plays the daily reward on a clock that the tests set, then looks at what was offered, paid,
 * saved, reported and scheduled as a reminder. An offer comes back from the fixture's check as an
 * index; taking it moves coins or gems in the inventory and saves the day in ProgressManager,
 * where the next check finds it. Steps within a test therefore build on each other, and swapping
 * two days changes what the later one is offered.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/ProgressManager.h"
#include "economy/DailyFixture.h"
#include "platform/Notifications.h"

namespace gillwick {
namespace {

using std::chrono::hours;
using Date = ProgressManager::Date;

Date March(unsigned day) {
    return Date{std::chrono::year{2024}, std::chrono::March, std::chrono::day{day}};
}

class DailyRewardCheckTest : public test::DailyFixture {
  protected:
    // The coins and gems a check on that day offers and pays, taken at once.
    struct Paid {
        std::optional<int> offered;
        int coins = 0;
        int gems = 0;
    };
    // Reads both balances before the check and returns the differences, so what earlier days paid
    // does not count. With no offer nothing is taken and both amounts stay 0.
    Paid PlayDay(Moment moment) {
        const int coins = Balance(Assets::GOLD_CURRENCY_ITEM_ID);
        const int gems = Balance(Assets::DIAMOND_CURRENCY_ITEM_ID);
        Paid paid;
        paid.offered = CheckAt(moment);
        if (paid.offered) {
            Take();
        }
        paid.coins = Balance(Assets::GOLD_CURRENCY_ITEM_ID) - coins;
        paid.gems = Balance(Assets::DIAMOND_CURRENCY_ITEM_ID) - gems;
        return paid;
    }
};

TEST_F(DailyRewardCheckTest, FiveDaysInARowPayTheFiveGiftsAndTheSixthStartsAgain) {
    struct Day {
        unsigned date;
        int index;
        int coins;
        int gems;
    };
    const Day days[] = {{1, 0, 100, 0}, {2, 1, 500, 0}, {3, 2, 1000, 0},
                        {4, 3, 0, 3},   {5, 4, 0, 5},   {6, 0, 100, 0}};
    // Odd days are played at 01:30 and even days at 23:30, so the gaps swing between 46 hours (1st
    // to 2nd) and 2 hours (2nd to 3rd), yet each counts as the next day.
    for (const Day& day : days) {
        SCOPED_TRACE("March " + std::to_string(day.date));
        // Any hour of the day counts: the streak goes by calendar days.
        const Paid paid = PlayDay(At(2024, 3, day.date, day.date % 2 == 0 ? 23 : 1, 30));
        EXPECT_EQ(paid.offered, day.index);
        EXPECT_EQ(paid.coins, day.coins);
        EXPECT_EQ(paid.gems, day.gems);
    }
    EXPECT_EQ(ProgressManager::GetStartDailyReward(), March(6))
        << "the sixth day starts the streak again";
    EXPECT_EQ(ProgressManager::GetLastDailyReward(), March(6));
}

TEST_F(DailyRewardCheckTest, TheSameDayOffersNothingAndASkippedDayStartsAgain) {
    ASSERT_EQ(PlayDay(At(2024, 3, 3, 8)).offered, 0);
    ASSERT_EQ(PlayDay(At(2024, 3, 4, 8)).offered, 1);

    // Almost sixteen hours after the last gift, but still the 4th, so there is no offer.
    const Paid again = PlayDay(At(2024, 3, 4, 23, 59));
    EXPECT_EQ(again.offered, std::nullopt);
    EXPECT_EQ(again.coins, 0);

    // The 5th is left out, so the index falls back to 0 instead of going on to 2, and the start of
    // the streak moves to the 6th.
    const Paid afterAGap = PlayDay(At(2024, 3, 6, 9));
    EXPECT_EQ(afterAGap.offered, 0);
    EXPECT_EQ(afterAGap.coins, 100);
    EXPECT_EQ(ProgressManager::GetStartDailyReward(), March(6));
}

TEST_F(DailyRewardCheckTest, TwentyMinutesAcrossMidnightMakeTheNextDay) {
    ASSERT_EQ(PlayDay(At(2024, 3, 3, 23, 50)).offered, 0);
    EXPECT_EQ(CheckAt(At(2024, 3, 3, 23, 55)), std::nullopt);
    EXPECT_EQ(CheckAt(At(2024, 3, 4, 0, 10)), 1);
}

TEST_F(DailyRewardCheckTest, TakingWithNothingOfferedSavesTheDayAndPaysNothing) {
    CheckAt(At(2024, 3, 3));
    Take();
    ASSERT_EQ(CheckAt(At(2024, 3, 3, 18)), std::nullopt);
    // Read after the first gift is paid, so that only the second Take could change the two
    // numbers.
    const int coins = Balance(Assets::GOLD_CURRENCY_ITEM_ID);
    const std::size_t reported = Reported().size();

    Take();

    EXPECT_EQ(Balance(Assets::GOLD_CURRENCY_ITEM_ID), coins);
    EXPECT_EQ(Reported().size(), reported) << "no reward, no analytics event";
    EXPECT_EQ(ProgressManager::GetLastDailyReward(), March(3));
}

TEST_F(DailyRewardCheckTest, ATakenRewardIsReportedByItsIndex) {
    PlayDay(At(2024, 3, 3));
    PlayDay(At(2024, 3, 4));
    using Event = platform::MemoryAnalyticsSink::Event;
    std::vector<Event> daily;
    for (const Event& event : Reported()) {
        if (event.name == "daily_reward") {
            daily.push_back(event);
        }
    }
    // The index travels as the parameter's name with an empty value. Comparing the whole list also
    // fixes the order and the number of events.
    EXPECT_EQ(daily,
              (std::vector<Event>{{"daily_reward", {{"0", ""}}}, {"daily_reward", {{"1", ""}}}}));
}

TEST_F(DailyRewardCheckTest, WithoutAnyDateNothingIsOfferedOrSaved) {
    platform::CalendarClock::Current().SetSource(nullptr);
    EXPECT_EQ(CheckAt(At(2024, 3, 3)), std::nullopt);
    Take();
    EXPECT_EQ(ProgressManager::GetLastDailyReward(), ProgressManager::MIN_DATE);
    // The 400 coins a new game starts with, untouched.
    EXPECT_EQ(Balance(Assets::GOLD_CURRENCY_ITEM_ID), 400);
}

TEST_F(DailyRewardCheckTest, ADueRewardSchedulesOneReminderADayAhead) {
    platform::Notifications& reminders = platform::Notifications::Current();
    ASSERT_TRUE(reminders.IsInitialized()) << "the channel is set up when the check starts";
    const auto channels = reminders.channels();
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].id, "channel_id");
    EXPECT_EQ(channels[0].name, "Default Game Channel");
    EXPECT_EQ(channels[0].description, "Generic notifications");

    CheckAt(At(2024, 3, 3, 10));
    // The menus are opened again an hour later: still one reminder, a day after the later visit.
    CheckAt(At(2024, 3, 3, 11));

    // Title and body come from the two text meshes the fixture hands to the check.
    const auto pending = reminders.pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].channelId, "channel_id");
    EXPECT_EQ(pending[0].title, "Your gift waits");
    EXPECT_EQ(pending[0].body, "Come and take it");
    EXPECT_EQ(pending[0].deliverAt, At(2024, 3, 4, 11));
}

TEST_F(DailyRewardCheckTest, NoReminderWhenNothingIsDue) {
    // Taking the gift at 10:00 leaves a reminder for the 4th at 10:00; the check at 20:00 must not
    // move it.
    PlayDay(At(2024, 3, 3, 10));
    const Moment first = platform::Notifications::Current().pending().at(0).deliverAt;
    CheckAt(At(2024, 3, 3, 20));
    EXPECT_EQ(platform::Notifications::Current().pending().at(0).deliverAt, first);
}

}  // namespace
}  // namespace gillwick
