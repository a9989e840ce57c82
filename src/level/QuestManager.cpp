/*
 * Looks up the current level's missions in App::quests and pairs them by index with the rows of
 * the list. For each pair it settles the star, then sets the description, the icon chosen by the
 * mission's concrete type, and last the progress against the target. The missions stay owned by
 * App and are only read here.
 */
#include "level/QuestManager.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "core/App.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "level/GainQuest.h"
#include "level/HuntQuest.h"
#include "level/Quest.h"
#include "level/QuestItem.h"
#include "level/TimeQuest.h"
#include "platform/Localization.h"
#include "platform/RecordGate.h"
#include "platform/RecordMission.h"

namespace gillwick {
namespace {

std::string OneDecimal(double value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.1f", value);
    return text.data();
}

}  // namespace

QuestManager::~QuestManager() = default;

void QuestManager::UpdateQuests(bool complete) {
    auto found = App::quests.find(App::currentLevel);
    if (found == App::quests.end()) {
        engine::Log::Error("QuestManager '" + gameObject()->name() +
                           "': the current level has no missions to show");
        return;
    }
    const std::vector<std::unique_ptr<Quest>>& quests = found->second;
    if (quests.size() != ROWS) {
        engine::Log::Error("QuestManager '" + gameObject()->name() + "': the current level has " +
                           std::to_string(quests.size()) + " missions for " + std::to_string(ROWS) +
                           " rows");
    }
    // A wrong number of missions is logged but still shown as far as it goes: with 2 the third row
    // stays as it was, with 4 the last mission gets no row.
    const std::size_t shown = std::min<std::size_t>(ROWS, quests.size());
    for (std::size_t i = 0; i < shown; ++i) {
        if (quests[i] == nullptr || qItems[i] == nullptr) {
            engine::Log::Error("QuestManager '" + gameObject()->name() + "': row " +
                               std::to_string(i) + " has no mission or no QuestItem");
            continue;
        }
        ShowQuest(*quests[i], *qItems[i], complete);
    }
}

void QuestManager::ShowQuest(const Quest& quest, QuestItem& row, bool complete) {
    const double target = quest.mission->recordGate().DesiredRecord();
    const bool isTime = dynamic_cast<const TimeQuest*>(&quest) != nullptr;
    if (complete) {
        // A time mission is met by staying under its target; every other by reaching it.
        const bool reached = isTime ? quest.current < target : quest.current >= target;
        // At exactly the target a count of 10 out of 10 is reached, but a time of 300 against 300
        // is not. A star is only ever switched on here; a row that misses keeps the state it had.
        if (reached) {
            // The count adds up over calls, so it matches this play only if the complete update
            // runs once.
            ++completedQ;
            row.EnableStar(true);
        }
    } else if (quest.mission->IsCompleted()) {
        row.EnableStar(true);
    }
    row.SetDescription(quest.description);
    if (const auto* gain = dynamic_cast<const GainQuest*>(&quest)) {
        row.SetGainIcon(gain->spriteIndex);
    } else if (const auto* hunt = dynamic_cast<const HuntQuest*>(&quest)) {
        row.SetIcon(hunt->spriteIndex);
    }
    // Times keep their decimal even when whole: 57 reads "57.0" as a time and "57" as a count.
    std::string progress = isLoading ? "0"
                           : isTime  ? OneDecimal(quest.current)
                                     : PlainNumber(quest.current);
    row.SetCount(CountText(progress, quest));
}

std::string QuestManager::PlainNumber(double value) {
    std::ostringstream text;
    // A stream's default format drops trailing zeros and keeps six significant digits, so 1000000
    // would read 1e+06.
    text << value;
    return text.str();
}

std::string QuestManager::CountText(const std::string& progress, const Quest& quest) {
    const double target = quest.mission->recordGate().DesiredRecord();
    const std::string unit =
        quest.unit.empty() ? std::string() : platform::Localization::Current().Get(quest.unit);
    return progress + "/" + PlainNumber(target) + unit;
}

}  // namespace gillwick
