#pragma once

#include <string_view>

#include "platform/AnalyticsValue.h"

namespace platform {

// Where reported analytics events go.
class AnalyticsSink {
  public:
    virtual ~AnalyticsSink() = default;
    virtual void Write(std::string_view name, const AnalyticsParameters& parameters) = 0;
};

}  // namespace platform
