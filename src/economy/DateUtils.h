#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"
#include "platform/WebRequest.h"

namespace gillwick {

// Where the daily calendar takes its date and time from, and the last one it got. With a time
// service in the settings it is that service's answer and nothing else: no answer, no reward.
// Without one it is the computer's clock in UTC, so the calendar also works offline.
class DateUtils {
  public:
    using DateTime = std::chrono::sys_seconds;

    enum class Source {
        ComputerClock,
        TimeService,
        // A service endpoint without its key: nothing is asked, so there is no date.
        Nothing,
    };

    // Stands for "no date received yet".
    static constexpr DateTime MIN_DATE = DateTime::min();
    static constexpr std::string_view ZONE = "Europe/Moscow";
    static constexpr std::string_view FORMAT = "json";
    // 9999-12-31 23:59:59 UTC: later dates could not be saved as a calendar day.
    static constexpr long long LAST_TIMESTAMP = 253402300799;

    // The last date and time received; MIN_DATE until the first. A failed request leaves it
    // as it was.
    static DateTime currentDate;
    // The service's request address with the zone, the format and the key; empty unless the
    // source is the time service. It holds the key: print ShownAddress() instead.
    static std::string URL_SERVER;
    static Source source;
    // How long one request may take and how much it may bring. A time reply is a few bytes;
    // a request that never ended would hold the day's check for the whole session.
    static platform::WebRequest::Limits requestLimits;

    DateUtils() = delete;

    // An empty endpoint: the computer's clock. An endpoint without a key is logged, and then
    // no date comes at all.
    static void UseTimeService(std::string_view endpoint, std::string_view key);
    // The request address as it may appear in a log line, the key replaced by "(hidden)".
    static std::string ShownAddress();

    // Refreshes currentDate: the service's reply once it has come (each failure is one log
    // line), or the computer's clock in the next frame, as a reply would come, so the screen
    // that started the check is open before the calendar opens over it.
    static engine::Routine GetCurrentDayCor();

    // The date and time a reply tells; none for a reply that is not a JSON object with a
    // number "timestamp" from 0 to LAST_TIMESTAMP, and `problem` then says what it was.
    static std::optional<DateTime> ReadReply(std::string_view text, std::string& problem);

  private:
    // Masks the key wherever a text may repeat it.
    static std::string Hide(std::string text);

    static std::string key_;
};

}  // namespace gillwick
