/*
 * Supplies the daily calendar with its date through shared static state. UseTimeService picks the
 * source and builds the request address, so it has to run before a refresh that should ask the
 * service. GetCurrentDayCor then follows the chosen source, waits for the clock or the reply, and
 * stores the result in currentDate. ReadReply validates what the service sent, and failures are
 * logged with the key masked in the text.
 */
#include "economy/DateUtils.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "platform/CalendarClock.h"
#include "platform/JsonText.h"
#include "platform/WebClient.h"

namespace gillwick {
namespace {

constexpr std::string_view HIDDEN = "(hidden)";

// Query values are sent percent-encoded; the key and the format need none, the zone's "/" does.
std::string Encode(std::string_view value) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    // The byte has to be unsigned: a signed char above 127 would be negative, and its shifted
    // value would index outside HEX.
    for (unsigned char c : value) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high four bits give the first digit and the low four the second. "/" is 0x2F, so
            // 2 and 15 make "%2F" and the zone is sent as "Europe%2FMoscow".
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

std::string Address(std::string_view endpoint, std::string_view key) {
    // An endpoint that already carries a query is extended with "&"; a second "?" would not start
    // new parameters.
    const char joint = endpoint.find('?') == std::string_view::npos ? '?' : '&';
    return std::string(endpoint) + joint + "zone=" + Encode(DateUtils::ZONE) +
           "&format=" + Encode(DateUtils::FORMAT) + "&key=" + Encode(key);
}

// Prints both texts as given, so callers mask them first.
void NoDate(const std::string& address, const std::string& why) {
    engine::Log::Warning("daily reward: no date from the time service " + address + ": " + why +
                         "; no reward is offered this time");
}

}  // namespace

DateUtils::DateTime DateUtils::currentDate = DateUtils::MIN_DATE;
std::string DateUtils::URL_SERVER;
// Until UseTimeService is called, the date comes from the computer's clock.
DateUtils::Source DateUtils::source = DateUtils::Source::ComputerClock;
platform::WebRequest::Limits DateUtils::requestLimits;
std::string DateUtils::key_;

void DateUtils::UseTimeService(std::string_view endpoint, std::string_view key) {
    key_ = key;
    if (endpoint.empty()) {
        source = Source::ComputerClock;
        URL_SERVER.clear();
        return;
    }
    if (key.empty()) {
        // A half-configured service does not fall back to the computer's clock, which the player
        // can change; it yields no date instead.
        source = Source::Nothing;
        URL_SERVER.clear();
        engine::Log::Warning(
            "daily reward: time_service.endpoint is set but time_service.key is not, so the "
            "time service is not asked and no daily reward is offered; set the key, or empty "
            "the endpoint to follow this computer's clock");
        return;
    }
    source = Source::TimeService;
    URL_SERVER = Address(endpoint, key);
}

std::string DateUtils::ShownAddress() {
    return Hide(URL_SERVER);
}

std::string DateUtils::Hide(std::string text) {
    // An empty search text matches at each position, so the loop below would keep inserting the
    // mask and never end.
    if (key_.empty()) {
        return text;
    }
    // The search resumes behind the inserted mask. Otherwise a key such as "hid" would be found
    // again inside "(hidden)" and replaced forever.
    for (std::size_t at = text.find(key_); at != std::string::npos;
         at = text.find(key_, at + HIDDEN.size())) {
        text.replace(at, key_.size(), HIDDEN);
    }
    return text;
}

engine::Routine DateUtils::GetCurrentDayCor() {
    if (source == Source::ComputerClock) {
        co_await engine::NextFrame{};
        // If the clock cannot be read, currentDate keeps its earlier value.
        if (const auto now = platform::CalendarClock::Current().Now()) {
            currentDate = *now;
        }
        co_return;
    }
    if (source == Source::Nothing) {
        co_return;
    }
    const std::string shown = ShownAddress();
    std::shared_ptr<platform::WebRequest> request =
        platform::WebClient::Current().Get(URL_SERVER, requestLimits);
    // The routine's own handle keeps the request alive; the wait only looks at it.
    const platform::WebRequest* answer = request.get();
    co_await engine::Until{[answer] { return answer->isDone(); }};
    if (!request->error().empty()) {
        // The error text comes from the web client and may repeat the request address, so it is
        // masked as well.
        NoDate(shown, Hide(request->error()));
        co_return;
    }
    std::string problem;
    const std::optional<DateTime> date = ReadReply(request->text(), problem);
    if (!date) {
        NoDate(shown, Hide("it sent " + problem));
        co_return;
    }
    currentDate = *date;
}

std::optional<DateUtils::DateTime> DateUtils::ReadReply(std::string_view text,
                                                        std::string& problem) {
    // Whoever answers at the address may send anything, nested deep enough to overflow the
    // stack of the message below.
    const platform::JsonText::Result parsed = platform::JsonText::Parse(text);
    if (!parsed.value) {
        problem = "a reply that is not JSON";
        return std::nullopt;
    }
    const nlohmann::json& reply = *parsed.value;
    if (!reply.is_object() || !reply.contains("timestamp")) {
        problem = "a reply without \"timestamp\"";
        return std::nullopt;
    }
    // Reading a missing key from a const JSON object is not allowed, so this relies on the
    // contains check above.
    const nlohmann::json& timestamp = reply["timestamp"];
    if (!timestamp.is_number()) {
        // The reply decides how long this value is; the cut at 40 characters keeps the log line
        // short.
        problem = "a \"timestamp\" that is not a number (" + timestamp.dump().substr(0, 40) + ")";
        return std::nullopt;
    }
    // Whole seconds; a fraction of a second changes no calendar day.
    const double seconds =
        timestamp.is_number_float() ? std::floor(timestamp.get<double>()) : timestamp.get<double>();
    // The range is checked on the double, before any conversion to long long, because converting a
    // value that does not fit is undefined. Rounding down comes earlier, so -0.5 has become -1 and
    // is refused.
    const bool inRange =
        std::isfinite(seconds) && seconds >= 0.0 && seconds <= static_cast<double>(LAST_TIMESTAMP);
    if (!inRange) {
        problem = "a \"timestamp\" of " + timestamp.dump().substr(0, 40) + ", outside 0 to " +
                  std::to_string(LAST_TIMESTAMP) + " seconds";
        return std::nullopt;
    }
    // Integers are taken directly and fractions from the rounded value: 1700000000 and
    // 1700000000.7 give the same second.
    if (timestamp.is_number_integer()) {
        return DateTime{std::chrono::seconds{timestamp.get<long long>()}};
    }
    return DateTime{std::chrono::seconds{static_cast<long long>(seconds)}};
}

}  // namespace gillwick
