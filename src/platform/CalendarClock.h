#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// The clock the daily calendar counts days by and reminders are timed by: whole seconds since
// 1970 in UTC. The game reads the computer's clock through it (SystemCalendarClock); a test
// gives it a clock it can turn. Until it has a source it cannot tell the time, and the daily
// reward then has no day to count.
class CalendarClock {
  public:
    using Moment = std::chrono::sys_seconds;
    using Source = std::function<Moment()>;

    // The instance of the running game.
    static CalendarClock& Current();

    void SetSource(Source source) { source_ = std::move(source); }
    std::optional<Moment> Now() const;

    // "2024-03-05 23:50:00 UTC", for log lines.
    static std::string UtcText(Moment moment);
    // The same moment on this computer's wall clock, with its zone: "2024-03-06 02:50:00 MSK".
    static std::string LocalText(Moment moment);

  private:
    Source source_;
};

}  // namespace platform
