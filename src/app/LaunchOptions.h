#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace gillwick::app {

// What the player (or a test, or a tool) asked for on the command line. Everything unset means
// "as the settings file and the game's defaults say".
struct LaunchOptions {
    // A level to start straight into; numbers as the player sees them (world 1..2, level 1..15).
    struct Level {
        int world = 1;
        int level = 1;

        // The level scene's name: world and level joined by "-", as in "1-1".
        std::string SceneName() const;

        bool operator==(const Level&) const = default;
    };

    struct WindowSize {
        int width = 0;
        int height = 0;

        bool operator==(const WindowSize&) const = default;
    };

    static constexpr int WORLD_COUNT = 2;
    static constexpr int LEVELS_PER_WORLD = 15;
    // The smallest window the interface still fits in, and the largest display we expect (8K).
    static constexpr int MIN_WINDOW_WIDTH = 320;
    static constexpr int MIN_WINDOW_HEIGHT = 240;
    static constexpr int MAX_WINDOW_WIDTH = 7680;
    static constexpr int MAX_WINDOW_HEIGHT = 4320;
    // Longer than anyone plays (about 31 years), and its frames still fit the frame counter.
    static constexpr double MAX_SECONDS = 1e9;

    std::optional<Level> level;
    bool headless = false;
    // At most one of the two stops the run; game time, so a headless run is reproducible.
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    std::optional<std::uint64_t> seed;
    bool bot = false;
    std::optional<std::filesystem::path> reportFile;
    // Scripted taps and keys, played on the frame clock.
    std::optional<std::filesystem::path> inputFile;
    std::optional<std::filesystem::path> screenshotFile;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> configFile;
    std::optional<std::filesystem::path> assetsDir;
    // "en" or "ru".
    std::optional<std::string> language;
    // At most one of the two is set.
    std::optional<WindowSize> windowed;
    bool fullscreen = false;

    bool operator==(const LaunchOptions&) const = default;
};

}  // namespace gillwick::app
