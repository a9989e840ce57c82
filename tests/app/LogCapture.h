/*
 * Collects log output in memory so that a test can assert on it. Construction installs a sink that
 * appends to this object, and destruction takes the sink out and turns the echo back on. Both go
 * through static functions of the log, so only one capture should be alive at a time.
 */
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace gillwick::app::test {

// Records every log line while it lives and keeps the provoked errors off the test output.
class LogCapture {
  public:
    struct Line {
        engine::Log::Level level;
        std::string text;
    };

    LogCapture() {
        engine::Log::SetEchoToStderr(false);
        engine::Log::SetSink([this](engine::Log::Level level, std::string_view text) {
            lines.push_back({level, std::string(text)});
        });
    }
    // The sink has captured this object's address, and a copy's destructor would remove it while
    // the original still listens.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() {
        engine::Log::SetSink(nullptr);
        engine::Log::SetEchoToStderr(true);
    }

    void Clear() { lines.clear(); }

    const std::vector<Line>& Lines() const { return lines; }

    bool AnyContains(std::string_view part) const {
        return std::any_of(lines.begin(), lines.end(), [part](const Line& line) {
            return line.text.find(part) != std::string::npos;
        });
    }

    std::string All() const {
        std::string all;
        for (const Line& line : lines) {
            all += line.text + "\n";
        }
        return all;
    }

  private:
    std::vector<Line> lines;
};

}  // namespace gillwick::app::test
