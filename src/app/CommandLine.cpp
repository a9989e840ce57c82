/*
 * Turns the arguments into launch options in two passes. Describe registers the flags with CLI11,
 * which writes plain switches straight into the options and leaves valued flags as text in
 * RawValues. Convert then turns those texts into numbers, sizes and paths and stops at the first
 * bad one. Parse joins the two and folds help, version, errors and exceptions into one Result, so
 * a caller can tell whether to run by looking at whether options is set.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

namespace gillwick::app {
namespace {

constexpr const char* MORE_HELP = "Run with --help for more information.";

// Raw texts of the valued flags; CLI11 only checks that they are there, the game checks what
// they mean so that every message names the flag and the value in the same words.
struct RawValues {
    std::string level;
    std::string frames;
    std::string seconds;
    std::string seed;
    std::string report;
    std::string input;
    std::string screenshot;
    std::string dataDir;
    std::string config;
    std::string assets;
    std::string lang;
    std::string windowed;
};

// A bad value: the message for the player.
struct BadValue {
    std::string message;
};

// The whole text has to be the number: from_chars reports where it stopped, and anything left over
// rejects the text. As an int, "12" gives 12, while "12x", " 12" and "+12" give nullopt, and so
// does a value too large for the type.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    Number value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Splits at the first dash, so "1-1" becomes world 1 and level 1. "-1-2" leaves an empty world and
// is refused, and "1--2" reads the level as -2, which is below 1.
std::optional<LaunchOptions::Level> ParseLevel(std::string_view text) {
    std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        return std::nullopt;
    }
    auto world = ParseNumber<int>(text.substr(0, dash));
    auto level = ParseNumber<int>(text.substr(dash + 1));
    if (!world || !level || *world < 1 || *world > LaunchOptions::WORLD_COUNT || *level < 1 ||
        *level > LaunchOptions::LEVELS_PER_WORLD) {
        return std::nullopt;
    }
    return LaunchOptions::Level{*world, *level};
}

// Splits at the first lower-case x, so "1280x720" gives 1280 and 720, while "1280x720x2" fails
// because "720x2" is not a whole number. The limits themselves are accepted.
std::optional<LaunchOptions::WindowSize> ParseWindowSize(std::string_view text) {
    std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) {
        return std::nullopt;
    }
    auto width = ParseNumber<int>(text.substr(0, cross));
    auto height = ParseNumber<int>(text.substr(cross + 1));
    if (!width || !height || *width < LaunchOptions::MIN_WINDOW_WIDTH ||
        *width > LaunchOptions::MAX_WINDOW_WIDTH || *height < LaunchOptions::MIN_WINDOW_HEIGHT ||
        *height > LaunchOptions::MAX_WINDOW_HEIGHT) {
        return std::nullopt;
    }
    return LaunchOptions::WindowSize{*width, *height};
}

// The return value is the problem, not the path: nullopt means either that the flag was absent and
// target is untouched, or that target now holds the path. Whether anything exists at the path is
// not checked here.
std::optional<BadValue> ReadPath(const CLI::Option* option, const std::string& text,
                                 std::optional<std::filesystem::path>& target) {
    if (option->count() == 0) {
        return std::nullopt;
    }
    if (text.empty()) {
        return BadValue{option->get_name() + ": the path is empty"};
    }
    target = text;
    return std::nullopt;
}

// Checks and converts the raw texts; the first bad value wins.
std::optional<BadValue> Convert(const CLI::App& app, const RawValues& raw, LaunchOptions& options) {
    // CLI11 throws for a name that was not registered, so the names used in this function have to
    // match those in Describe.
    auto given = [&app](const char* name) { return app.get_option(name)->count() > 0; };
    if (given("--level")) {
        options.level = ParseLevel(raw.level);
        if (!options.level) {
            return BadValue{"--level: " + Quoted(raw.level) +
                            " is not a level; expected W-L with world 1 to " +
                            std::to_string(LaunchOptions::WORLD_COUNT) + " and level 1 to " +
                            std::to_string(LaunchOptions::LEVELS_PER_WORLD) + ", e.g. 1-1"};
        }
    }
    if (given("--frames")) {
        options.frames = ParseNumber<std::int64_t>(raw.frames);
        if (!options.frames || *options.frames < 1) {
            return BadValue{"--frames: " + Quoted(raw.frames) +
                            " is not a whole number of frames above 0"};
        }
    }
    if (given("--seconds")) {
        options.seconds = ParseNumber<double>(raw.seconds);
        // from_chars also reads "inf" and "nan" as doubles. NaN would slip past both range
        // comparisons, since each is false for it, so finiteness is tested as well.
        if (!options.seconds || !std::isfinite(*options.seconds) || *options.seconds <= 0.0 ||
            *options.seconds > LaunchOptions::MAX_SECONDS) {
            // The cast to a whole number drops the six decimals that std::to_string prints for a
            // double.
            return BadValue{"--seconds: " + Quoted(raw.seconds) +
                            " is not a number of seconds above 0 and up to " +
                            std::to_string(static_cast<std::int64_t>(LaunchOptions::MAX_SECONDS))};
        }
    }
    if (given("--seed")) {
        // With an unsigned type from_chars refuses a minus sign, so "-1" is an error and does not
        // wrap to a huge seed; 0 is a valid seed.
        options.seed = ParseNumber<std::uint64_t>(raw.seed);
        if (!options.seed) {
            return BadValue{"--seed: " + Quoted(raw.seed) + " is not a whole number from 0 to " +
                            std::to_string(std::numeric_limits<std::uint64_t>::max())};
        }
    }
    if (given("--lang")) {
        if (raw.lang != "en" && raw.lang != "ru") {
            return BadValue{"--lang: " + Quoted(raw.lang) +
                            " is not a language of the game; expected en or ru"};
        }
        options.language = raw.lang;
    }
    if (given("--windowed")) {
        options.windowed = ParseWindowSize(raw.windowed);
        if (!options.windowed) {
            return BadValue{"--windowed: " + Quoted(raw.windowed) +
                            " is not a window size; expected WxH from " +
                            std::to_string(LaunchOptions::MIN_WINDOW_WIDTH) + "x" +
                            std::to_string(LaunchOptions::MIN_WINDOW_HEIGHT) + " to " +
                            std::to_string(LaunchOptions::MAX_WINDOW_WIDTH) + "x" +
                            std::to_string(LaunchOptions::MAX_WINDOW_HEIGHT) + ", e.g. 1280x720"};
        }
    }
    // The references tie a flag's raw text to the option it fills, so the loop below writes
    // straight into options. The order of the rows decides which bad path is reported first.
    struct PathFlag {
        const char* name;
        const std::string& text;
        std::optional<std::filesystem::path>& target;
    };
    const PathFlag paths[] = {
        {"--report", raw.report, options.reportFile},
        {"--input", raw.input, options.inputFile},
        {"--screenshot", raw.screenshot, options.screenshotFile},
        {"--data-dir", raw.dataDir, options.dataDir},
        {"--config", raw.config, options.configFile},
        {"--assets", raw.assets, options.assetsDir},
    };
    for (const PathFlag& flag : paths) {
        if (auto bad = ReadPath(app.get_option(flag.name), flag.text, flag.target)) {
            return bad;
        }
    }
    return std::nullopt;
}

// CLI11 keeps references to the fields of raw and options and writes through them while parsing,
// so both have to stay alive and in place until the parse is over.
void Describe(CLI::App& app, RawValues& raw, LaunchOptions& options) {
    app.set_version_flag("--version", std::string("gillwick ") + GILLWICK_VERSION,
                         "Print the game's version and exit");
    app.add_option("--level", raw.level, "Start straight in this level, e.g. 1-1")
        ->type_name("W-L");
    app.add_flag("--headless", options.headless, "No window, no audio device; fixed 60 Hz steps");
    CLI::Option* frames =
        app.add_option("--frames", raw.frames, "Stop after N frames")->type_name("N");
    CLI::Option* seconds =
        app.add_option("--seconds", raw.seconds, "Stop after S seconds of game time")
            ->type_name("S");
    // Both flags limit the length of the run, and giving both is a parse error; neither quietly
    // wins.
    frames->excludes(seconds);
    app.add_option("--seed", raw.seed, "Seed of every random draw")->type_name("N");
    app.add_flag("--bot", options.bot, "The autopilot plays");
    app.add_option("--report", raw.report, "Write a JSON summary of the run at exit")
        ->type_name("FILE");
    app.add_option("--input", raw.input,
                   "Play this script of taps and keys (one \"AT_SECONDS tap|key|hold ...\" a line)")
        ->type_name("FILE");
    app.add_option("--screenshot", raw.screenshot, "Render the last frame to this PNG file")
        ->type_name("FILE");
    app.add_option("--data-dir", raw.dataDir, "Folder for saves, log, screenshots and analytics")
        ->type_name("DIR");
    app.add_option("--config", raw.config, "Settings file to use")->type_name("FILE");
    app.add_option("--assets", raw.assets, "Folder of the game's assets")->type_name("DIR");
    app.add_option("--lang", raw.lang, "Language of the game's texts")->type_name("en|ru");
    CLI::Option* windowed =
        app.add_option("--windowed", raw.windowed, "Play in a window of this size, e.g. 1280x720")
            ->type_name("WxH");
    CLI::Option* fullscreen = app.add_flag("--fullscreen", options.fullscreen, "Play full screen");
    // CLI11 applies an exclusion in both directions, so declaring it on one of the two is enough,
    // whichever comes first on the command line.
    windowed->excludes(fullscreen);
}

// Refused command lines end here, so they share one exit code and carry the help hint on a line of
// its own after the message.
CommandLine::Result Failure(std::string message) {
    return {std::nullopt, CommandLine::EXIT_BAD_ARGUMENTS,
            std::move(message) + "\n" + MORE_HELP + "\n"};
}

}  // namespace

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    // Starts at 1 to skip the program name. An argc of 0 or 1 gives an empty list, which parses to
    // the default options.
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return Parse(arguments);
}

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& arguments) {
    try {
        CLI::App app{"Gillwick: eat the smaller fish, flee the bigger ones.", "gillwick"};
        RawValues raw;
        LaunchOptions options;
        Describe(app, raw, options);
        // CLI11 takes the arguments last first.
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
        // CLI11 raises help and version requests as kinds of ParseError, so their handlers have to
        // stand before the general one; otherwise --help would end as a bad argument.
        try {
            app.parse(reversed);
        } catch (const CLI::CallForHelp&) {
            return {std::nullopt, EXIT_OK, app.help()};
        } catch (const CLI::CallForVersion& version) {
            return {std::nullopt, EXIT_OK, std::string(version.what()) + "\n"};
        } catch (const CLI::ParseError& error) {
            return Failure(error.what());
        }
        // A bad value can leave options partly filled, so they are dropped here and the Result
        // carries the message alone.
        if (auto bad = Convert(app, raw, options)) {
            return Failure(bad->message);
        }
        return {std::move(options), EXIT_OK, {}};
    } catch (const std::exception& error) {
        // Reached by exceptions from outside app.parse, such as a flag registered twice in
        // Describe or a name unknown to get_option in Convert, and by those from inside it that
        // are not a ParseError.
        return Failure(std::string("cannot read the command line: ") + error.what());
    }
}

}  // namespace gillwick::app
