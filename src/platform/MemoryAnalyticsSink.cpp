/*
 * Copies the name, since the view may not outlive the call.
 */
#include "platform/MemoryAnalyticsSink.h"

namespace platform {

void MemoryAnalyticsSink::Write(std::string_view name, const AnalyticsParameters& parameters) {
    events_.push_back(Event{std::string(name), parameters});
}

}  // namespace platform
