#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/LaunchOptions.h"

namespace gillwick::app {

// The player-editable settings file (TOML). The values below are the defaults; the game
// writes them, with comments, to a new file when there is none. A key that is unknown, of the
// wrong type or out of range is reported in the log with the file, the line and the key, and
// that key keeps its default; the rest of the file still counts.
class Settings {
  public:
    enum class ConsentRegion { Inside, Outside, Undetermined };
    enum class WindowMode { Windowed, Fullscreen };

    // The date service behind the daily reward. With no endpoint (the default) the calendar
    // follows the computer's clock, so a game that is never online still has its reward.
    struct TimeService {
        // The game adds the query keys "zone", "format" and "key" to this address.
        std::string endpoint;
        // The service's access key: a secret. Never log, print or show it. The game ships
        // without one: whoever runs a time service puts its key here.
        std::string key;
    };

    // Where the privacy-policy documents are, one per phone platform and one for the desktop.
    struct Policy {
        std::string androidUrl = "https://gillwick.example/privacy/android";
        std::string iosUrl = "https://gillwick.example/privacy/ios";
        // Empty: the page shipped with the game, in the player's language. An address here is
        // opened instead, for whoever publishes the policy on the web.
        std::string desktopUrl;
    };

    struct Feedback {
        std::string email = "feedback@gillwick.example";
        // The game's page in the store, where a review is left.
        std::string storeUrl = "https://gillwick.example/store";
    };

    // The desktop has no advert network: its rewarded adverts are house adverts of the game's
    // own. These make them slow, short or missing on purpose ("no advert available").
    struct Ads {
        // Off: no advert is ever ready, so every request ends in the "no advert" window.
        bool enabled = true;
        // The share, 0 to 1, of loads that find an advert; drawn from the seeded random.
        double fillRate = 1.0;
        // How long loading one advert takes.
        double loadSeconds = 1.0;
        // How long an advert plays before it counts as watched.
        double lengthSeconds = 10.0;
    };

    struct Consent {
        // A desktop cannot ask a phone network, so the player's region is a setting; an
        // undetermined region is treated like one outside.
        ConsentRegion region = ConsentRegion::Undetermined;
    };

    struct Game {
        // "en" or "ru"; empty: the system's language where the game has it, else English.
        std::string language;
        // Leaves out the camera's punches and shakes and thins the particles, for players
        // whom quick motion troubles.
        bool reduceMotion = false;
    };

    // The game keeps here how its window was when it closed, and opens it that way again.
    struct Window {
        WindowMode mode = WindowMode::Windowed;
        // The window's size when windowed.
        int width = 1280;
        int height = 720;
        // Where its top left corner was on the desktop when windowed; unset, it is centred.
        std::optional<int> x;
        std::optional<int> y;
        // Still pictures are kept ready-made between frames; off, every picture is drawn
        // afresh in each frame, the way the caches must look.
        bool cachedDrawing = true;

        bool operator==(const Window&) const = default;
    };

    TimeService timeService;
    Policy policy;
    Feedback feedback;
    Ads ads;
    Consent consent;
    Game game;
    Window window;
    // Control name (up, down, left, right, ability, pause, confirm, back, menu_up, menu_down,
    // menu_left, menu_right, fullscreen, screenshot, fps) to an SDL key name, as written in the
    // file: a key the game knows, and no key for two controls, except that a menu control may
    // share one with a level control.
    std::map<std::string, std::string> keys = DefaultKeys();

    static std::map<std::string, std::string> DefaultKeys();

    // Reads the file, or writes the commented default file when there is none. Never fails:
    // every problem is logged and the affected keys (or, for a broken file, all) keep their
    // defaults.
    static Settings Load(const std::filesystem::path& file);
    // The same for text already read; file only names it in the messages.
    static Settings Parse(std::string_view text, const std::filesystem::path& file);

    // The default file: every key with its default value and a comment on what it does.
    static std::string DefaultFileText();

    // Flags on the command line win over the file.
    void ApplyCommandLine(const LaunchOptions& options);

    static std::string_view ConsentRegionName(ConsentRegion region);
    static std::string_view WindowModeName(WindowMode mode);
};

}  // namespace gillwick::app
