#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/AnalyticsSink.h"
#include "platform/AnalyticsValue.h"

namespace platform {

// The analytics service: reports named events with nested parameters to every sink it has.
// Nothing is queued or retried; without a sink an event goes nowhere.
class Analytics {
  public:
    static Analytics& Current();

    void ReportEvent(std::string_view name);
    void ReportEvent(std::string_view name, const AnalyticsParameters& parameters);

    template <class Sink, class... Args>
    Sink& AddSink(Args&&... args) {
        auto sink = std::make_unique<Sink>(std::forward<Args>(args)...);
        Sink& added = *sink;
        sinks_.push_back(std::move(sink));
        return added;
    }

  private:
    std::vector<std::unique_ptr<AnalyticsSink>> sinks_;
};

}  // namespace platform
