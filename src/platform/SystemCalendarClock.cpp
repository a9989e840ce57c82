/*
 * Reads the system clock and rounds down to whole seconds.
 */
#include "platform/SystemCalendarClock.h"

namespace platform {

CalendarClock::Moment SystemCalendarClock::Now() {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

}  // namespace platform
