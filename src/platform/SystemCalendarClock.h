#pragma once

#include "platform/CalendarClock.h"

namespace platform {

// This computer's clock, as the daily calendar's source. The player can set it forward; the
// README says so, and a time service in the settings takes its place for the calendar.
class SystemCalendarClock {
  public:
    SystemCalendarClock() = delete;

    static CalendarClock::Moment Now();
};

}  // namespace platform
