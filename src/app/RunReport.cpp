/*
 * Turns the figures gathered during a run into one JSON object and writes it to a file. The fields
 * are filled in from outside, apart from the event tally and the extra fields, which come in
 * through methods here. Writing builds the JSON afresh from the current values, so the run's
 * figures must be in place before then.
 */
#include "app/RunReport.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/AtomicFile.h"
#include "engine/log/Log.h"

namespace gillwick::app {
namespace {

// Must list the same names as the update in ToJson: a name missing here would be accepted by
// SetExtra, and its value then overwritten in the output.
constexpr std::array<std::string_view, 19> FIXED_FIELDS = {
    "scene",   "frames",   "gameSeconds",   "wallSeconds", "outcome",     "growthLevel", "meals",
    "deaths",  "coins",    "coinsPaid",     "powerUps",    "abilityUses", "missions",    "stars",
    "windows", "balances", "missionsShown", "inputMisses", "events"};

}  // namespace

void RunReport::CountEvent(std::string_view name) {
    // The map compares without a key type, so the lookup builds no string; only a name's first
    // event does.
    auto found = events.find(name);
    if (found == events.end()) {
        events.emplace(name, 1);
    } else {
        ++found->second;
    }
}

void RunReport::SetExtra(const std::string& name, nlohmann::json value) {
    if (std::find(FIXED_FIELDS.begin(), FIXED_FIELDS.end(), name) != FIXED_FIELDS.end()) {
        engine::Log::Error("run report: the field \"" + name +
                           "\" is one of the report's own; the extra value is dropped");
        return;
    }
    extra[name] = std::move(value);
}

nlohmann::json RunReport::ToJson() const {
    // Starting from an explicit array makes a run without missions give [] instead of null.
    nlohmann::json missionList = nlohmann::json::array();
    for (const Mission& mission : missions) {
        missionList.push_back({{"kind", mission.kind},
                               {"target", mission.target},
                               {"value", mission.value},
                               {"reached", mission.reached}});
    }
    nlohmann::json shownList = nlohmann::json::array();
    for (const ShownMission& shown : missionsShown) {
        shownList.push_back({{"count", shown.count}, {"star", shown.star}});
    }
    nlohmann::json eventCounts = nlohmann::json::object();
    for (const auto& [name, count] : events) {
        eventCounts[name] = count;
    }
    // The extras go in first, so on a shared name the update lets the fixed field win.
    nlohmann::json report = extra;
    report.update({{"scene", scene},
                   {"frames", frames},
                   {"gameSeconds", gameSeconds},
                   {"wallSeconds", wallSeconds},
                   {"outcome", OutcomeName(outcome)},
                   {"growthLevel", growthLevel},
                   {"meals", meals},
                   {"deaths", deaths},
                   {"coins", coins},
                   {"coinsPaid", coinsPaid},
                   {"powerUps", powerUps},
                   {"abilityUses", abilityUses},
                   {"missions", std::move(missionList)},
                   {"stars", stars},
                   {"windows", windows},
                   {"balances", balances},
                   {"missionsShown", std::move(shownList)},
                   {"inputMisses", inputMisses},
                   {"events", std::move(eventCounts)}});
    return report;
}

bool RunReport::Write(const std::filesystem::path& file) const {
    std::string error;
    // With the replace handler, bytes that are not valid UTF-8 become replacement characters; the
    // default handler would throw and the report would be lost.
    if (!AtomicFile::Write(
            file, ToJson().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n",
            error)) {
        engine::Log::Error("run report: " + error);
        return false;
    }
    return true;
}

std::string_view RunReport::OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Won:
            return "won";
        case Outcome::Lost:
            return "lost";
        case Outcome::Running:
            return "running";
    }
    // Reached only by a value outside the enum.
    return "running";
}

}  // namespace gillwick::app
