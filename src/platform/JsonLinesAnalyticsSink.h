#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/AnalyticsSink.h"

namespace platform {

// Appends one JSON object per event to a file: {"time": UTC time with milliseconds, "name",
// "parameters"}. Each line is flushed at once, so a crash loses at most the line being written.
// A file that cannot be opened or written is reported once; its events are dropped.
class JsonLinesAnalyticsSink : public AnalyticsSink {
  public:
    explicit JsonLinesAnalyticsSink(std::filesystem::path file);

    void Write(std::string_view name, const AnalyticsParameters& parameters) override;

  private:
    std::filesystem::path file_;
    std::ofstream out_;
};

}  // namespace platform
