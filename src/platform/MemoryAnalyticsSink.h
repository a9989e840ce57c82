/*
 * Records analytics events as copies that can be compared whole with ==, name and parameters
 * together.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/AnalyticsSink.h"

namespace platform {

// Keeps every event in memory, in order; for tests.
class MemoryAnalyticsSink : public AnalyticsSink {
  public:
    struct Event {
        std::string name;
        AnalyticsParameters parameters;
        bool operator==(const Event&) const = default;
    };

    void Write(std::string_view name, const AnalyticsParameters& parameters) override;

    // Refers to the live list, so later calls of Write and Clear show through it.
    const std::vector<Event>& events() const { return events_; }
    void Clear() { events_.clear(); }

  private:
    std::vector<Event> events_;
};

}  // namespace platform
