/*
 * Reads the time from a replaceable source and formats moments as text. Now gives no value while
 * the source is unset, so callers must check for that. The text functions are static and need no
 * source.
 */
#include "platform/CalendarClock.h"

#include <ctime>

#include "engine/core/Runtime.h"

namespace platform {
namespace {

std::string Format(const std::tm& parts, const char* pattern) {
    char text[64];
    // strftime returns 0 when the text does not fit, which makes the result empty.
    const std::size_t length = std::strftime(text, sizeof text, pattern, &parts);
    return std::string(text, length);
}

}  // namespace

CalendarClock& CalendarClock::Current() {
    return engine::Runtime::Current().Service<CalendarClock>();
}

std::optional<CalendarClock::Moment> CalendarClock::Now() const {
    if (!source_) {
        return std::nullopt;
    }
    return source_();
}

std::string CalendarClock::UtcText(Moment moment) {
    const std::time_t seconds = static_cast<std::time_t>(moment.time_since_epoch().count());
    std::tm parts{};
    // gmtime_r gives null when the year does not fit its field; the bare count of seconds is
    // written then.
    if (gmtime_r(&seconds, &parts) == nullptr) {
        return std::to_string(seconds) + " s";
    }
    return Format(parts, "%Y-%m-%d %H:%M:%S UTC");
}

std::string CalendarClock::LocalText(Moment moment) {
    const std::time_t seconds = static_cast<std::time_t>(moment.time_since_epoch().count());
    std::tm parts{};
    if (localtime_r(&seconds, &parts) == nullptr) {
        return UtcText(moment);
    }
    return Format(parts, "%Y-%m-%d %H:%M:%S %Z");
}

}  // namespace platform
