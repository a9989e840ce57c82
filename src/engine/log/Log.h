#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Plain diagnostic lines: stderr and, once the game has opened it, gillwick.log in the data
// folder. Texts the game quotes in its diagnostics are written verbatim.
class Log {
  public:
    enum class Level { Info, Warning, Error };

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(Level level, std::string_view text);

    // Appends every line to this file as well; an empty path closes it. Returns false when the
    // file cannot be opened (the log then goes to stderr only).
    static bool OpenFile(const std::string& path);
    static void CloseFile();

    // Tests capture lines here; the sink sees every line written after it is set.
    using Sink = std::function<void(Level, std::string_view)>;
    static void SetSink(Sink sink);
    // Silences stderr (tests that provoke errors on purpose keep their output readable).
    static void SetEchoToStderr(bool echo);

    // Writes a given text only the first time it is seen, so a fault that repeats every frame
    // is reported once.
    static void ErrorOnce(std::string_view text);
    static void WarningOnce(std::string_view text);
};

}  // namespace engine
