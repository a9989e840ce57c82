/*
 * Sends each line to stderr, an open file and a sink, whichever of them are on. Info, Warning,
 * Error and the once-only variants all end in Write, which looks up the targets in one shared
 * LogState.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <set>

namespace engine {
namespace {

struct LogState {
    std::unique_ptr<std::ofstream> file;
    Log::Sink sink;
    bool echo = true;
    // Shared by ErrorOnce and WarningOnce, so a text written by one is not repeated by the other.
    std::set<std::string, std::less<>> reported;
};

LogState& State() {
    // Built on first use, so logging also works while other static objects are being constructed.
    static LogState state;
    return state;
}

const char* Prefix(Log::Level level) {
    switch (level) {
        case Log::Level::Info:
            return "";
        case Log::Level::Warning:
            return "warning: ";
        case Log::Level::Error:
            return "error: ";
    }
    return "";
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(Level::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(Level::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(Level::Error, text);
}

void Log::Write(Level level, std::string_view text) {
    LogState& state = State();
    const char* prefix = Prefix(level);
    if (state.echo) {
        // The precision bounds the read, because a string_view need not end in a zero byte.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
    if (state.file) {
        *state.file << prefix << text << '\n';
        // Flushed line by line, so the last lines before a crash are not left in the stream's
        // buffer.
        state.file->flush();
    }
    if (state.sink) {
        // The sink gets the bare text; the level replaces the prefix.
        state.sink(level, text);
    }
}

bool Log::OpenFile(const std::string& path) {
    LogState& state = State();
    // The old file is closed first, and stays closed if the new one cannot be opened.
    state.file.reset();
    if (path.empty()) {
        return true;
    }
    auto file = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*file) {
        return false;
    }
    state.file = std::move(file);
    return true;
}

void Log::CloseFile() {
    State().file.reset();
}

void Log::SetSink(Sink sink) {
    State().sink = std::move(sink);
}

void Log::SetEchoToStderr(bool echo) {
    State().echo = echo;
}

void Log::ErrorOnce(std::string_view text) {
    if (State().reported.emplace(text).second) {
        Error(text);
    }
}

void Log::WarningOnce(std::string_view text) {
    if (State().reported.emplace(text).second) {
        Warning(text);
    }
}

}  // namespace engine
