/*
 * Turns each analytics event into one line of JSON and appends it to a file that the constructor
 * opens once. Write builds the line from the UTC time, the event's name and its parameters, which
 * ToJson converts level by level. The stream itself is the only state: while it is not open, Write
 * returns before building anything.
 */
#include "platform/JsonLinesAnalyticsSink.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/log/Log.h"

namespace platform {
namespace {

nlohmann::json ToJson(const AnalyticsParameters& parameters) {
    // Starting from an explicit object writes an empty map as {}; a default-made JSON value would
    // come out as null.
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : parameters) {
        if (value.IsText()) {
            object[key] = value.text();
        } else if (value.IsWholeNumber()) {
            // Kept as an integer, so 3 is written as 3; a double would be written as 3.0.
            object[key] = value.wholeNumber();
        } else if (value.IsNumber()) {
            object[key] = value.number();
        } else {
            object[key] = ToJson(value.map());
        }
    }
    return object;
}

// The analytics service stamps events with the wall clock, as any outside service would; the
// game's own clocks are not involved.
std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // strftime has no field for milliseconds, so they are worked out apart: 5123 ms since the
    // epoch leaves 123.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char withMillis[48];
    std::snprintf(withMillis, sizeof withMillis, "%.*s.%03dZ", static_cast<int>(length), text,
                  static_cast<int>(millis));
    return withMillis;
}

}  // namespace

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path file)
    : file_(std::move(file)) {
    // With an error code a folder that cannot be created does not throw; the open below shows
    // whether the file is usable.
    std::error_code ignored;
    if (!file_.parent_path().empty()) {
        std::filesystem::create_directories(file_.parent_path(), ignored);
    }
    // Append mode keeps the lines of earlier runs.
    out_.open(file_, std::ios::app | std::ios::binary);
    if (!out_) {
        engine::Log::Error("analytics: cannot open " + file_.string() +
                           " for writing; analytics events are dropped");
    }
}

void JsonLinesAnalyticsSink::Write(std::string_view name, const AnalyticsParameters& parameters) {
    if (!out_.is_open()) {
        return;
    }
    const nlohmann::json line = {
        {"time", UtcNow()}, {"name", std::string(name)}, {"parameters", ToJson(parameters)}};
    // A text that is not UTF-8 is written with replacement characters rather than failing.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
    if (!out_) {
        engine::Log::ErrorOnce("analytics: cannot write to " + file_.string() +
                               "; analytics events are dropped");
        // Once closed, the stream makes Write drop later events at its first check.
        out_.close();
    }
}

}  // namespace platform
