/*
 * Passes an event to the sinks one after another, in the order they were added; an event without
 * parameters goes out with an empty map.
 */
#include "platform/Analytics.h"

#include "engine/core/Runtime.h"

namespace platform {

Analytics& Analytics::Current() {
    return engine::Runtime::Current().Service<Analytics>();
}

void Analytics::ReportEvent(std::string_view name) {
    ReportEvent(name, AnalyticsParameters{});
}

void Analytics::ReportEvent(std::string_view name, const AnalyticsParameters& parameters) {
    for (const auto& sink : sinks_) {
        sink->Write(name, parameters);
    }
}

}  // namespace platform
