/*
 * Keeps the record that decides when a rating is asked for, and acts on the rating window's
 * answers. The answers arrive as game events, which are heard only between OnEnable and OnDisable.
 * Once the player counts as rated, the counting methods and RemindLater change nothing.
 */
#include "ui/RateMe.h"

#include <chrono>
#include <optional>

#include "core/GameEvents.h"
#include "core/ProgressManager.h"
#include "engine/events/Events.h"
#include "engine/prefs/Prefs.h"
#include "platform/CalendarClock.h"
#include "platform/Device.h"

namespace gillwick {
namespace {

// Today by the computer's clock; none when the game cannot tell the time.
std::optional<ProgressManager::Date> Today() {
    std::optional<platform::CalendarClock::Moment> now = platform::CalendarClock::Current().Now();
    if (!now) {
        return std::nullopt;
    }
    // Rounding down to whole days drops the time of day, so 00:01 and 23:59 of one date give the
    // same value.
    return ProgressManager::Date{std::chrono::floor<std::chrono::days>(*now)};
}

}  // namespace

RateMe::~RateMe() = default;

void RateMe::Check() {
    if (!ProgressManager::IsRated() &&
        platform::Device::Current().platform() == platform::Device::Platform::IPhone) {
        engine::Events::Raise(GameEvents::CREATE_RATE_WINDOW);
    }
}

void RateMe::IncGamePlayedCount() {
    if (!ProgressManager::IsRated()) {
        ProgressManager::SetGameStarted(ProgressManager::GetGameStartedCount() + 1);
    }
}

void RateMe::IncDayAfterPlayedCount() {
    // MIN_DATE stands for no date kept yet, so a date once stored is not moved by later calls.
    if (ProgressManager::IsRated() ||
        ProgressManager::GetDateForRate() != ProgressManager::MIN_DATE) {
        return;
    }
    if (std::optional<ProgressManager::Date> today = Today()) {
        ProgressManager::SetDateForRate(*today);
    }
}

void RateMe::RemindLater() {
    if (ProgressManager::IsRated()) {
        return;
    }
    ProgressManager::SetGameStarted(0);
    // Without a readable clock the old date stays, but the count is still reset and saved.
    if (std::optional<ProgressManager::Date> today = Today()) {
        ProgressManager::SetDateForRate(*today);
    }
    engine::Prefs::Save();
}

void RateMe::WriteFeedback() {
    // The rated mark is saved before the mail is opened, so it holds even if no mail program
    // starts.
    ProgressManager::SetRated();
    engine::Prefs::Save();
    // Both parts are escaped so that spaces and signs cannot break the address: the subject
    // becomes "Gillwick%20Feedback".
    platform::Device::Current().OpenUrl("mailto:" + EscapeURLForEmail(email) +
                                        "?subject=" + EscapeURLForEmail(FEEDBACK_SUBJECT));
}

void RateMe::GoRate() {
    platform::Device::Current().RequestReview(storePage);
}

std::string RateMe::EscapeURLForEmail(std::string_view url) {
    return platform::Device::EscapeForMail(url);
}

void RateMe::OnEnable() {
    engine::Events::Add(GameEvents::NOT_NOW_CLICK, this, &RateMe::RemindLater);
    engine::Events::Add(GameEvents::WRITE_FEEDBACK, this, &RateMe::WriteFeedback);
    engine::Events::Add(GameEvents::GO_TO_MARKET, this, &RateMe::GoRate);
}

void RateMe::OnDisable() {
    engine::Events::Remove(GameEvents::NOT_NOW_CLICK, this, &RateMe::RemindLater);
    engine::Events::Remove(GameEvents::WRITE_FEEDBACK, this, &RateMe::WriteFeedback);
    engine::Events::Remove(GameEvents::GO_TO_MARKET, this, &RateMe::GoRate);
}

}  // namespace gillwick
