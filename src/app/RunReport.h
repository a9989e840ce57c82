#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace gillwick::app {

// The summary of one run that --report writes at exit. Tests and the level checker read it, so
// the names of its fields stay stable; systems fill it in as the run goes.
class RunReport {
  public:
    enum class Outcome { Won, Lost, Running };

    struct Mission {
        std::string kind;
        double target = 0.0;
        double value = 0.0;
        bool reached = false;
    };

    // The scene the run ended in, e.g. "1-1" or "menu".
    std::string scene;
    std::int64_t frames = 0;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    Outcome outcome = Outcome::Running;
    // The player's fish's growth level, 0 to 2.
    int growthLevel = 0;
    int meals = 0;
    int deaths = 0;
    // The coin balance at the end, and what the run added to it: coin bonuses eaten and the
    // level's reward.
    std::int64_t coins = 0;
    std::int64_t coinsPaid = 0;
    // Presses of each power-up button, by the button's name, and starts of the ability.
    std::map<std::string, int, std::less<>> powerUps;
    int abilityUses = 0;
    std::vector<Mission> missions;
    int stars = 0;
    // The open windows at the end, bottom to top, by the resource path of their template.
    std::vector<std::string> windows;
    // The balances at the end: "coins", "gems" and "stars".
    std::map<std::string, std::int64_t, std::less<>> balances;
    // What the level display's mission list showed last, row by row: the progress text and
    // whether the row's star is filled.
    struct ShownMission {
        std::string count;
        bool star = false;
    };
    std::vector<ShownMission> missionsShown;
    // What the input script could not do as written.
    std::vector<std::string> inputMisses;
    // How often each game event was raised, by its name.
    std::map<std::string, std::int64_t, std::less<>> events;

    void CountEvent(std::string_view name);

    // Adds a field of a later system's own. The names of the fields above are taken: such a
    // field is refused with a logged error, so the fixed fields always mean what they say.
    void SetExtra(const std::string& name, nlohmann::json value);

    nlohmann::json ToJson() const;

    // Writes the JSON atomically; a failure is logged with the path and returns false.
    bool Write(const std::filesystem::path& file) const;

    static std::string_view OutcomeName(Outcome outcome);

  private:
    nlohmann::json extra = nlohmann::json::object();
};

}  // namespace gillwick::app
