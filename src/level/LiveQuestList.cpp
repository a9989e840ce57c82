/*
 * Refreshes the mission rows from live play. Start saves the colour of each count, and Update then
 * works out text and colour every frame from the current level's quests, pairing quest and row by
 * index. The shortest of quests, rows and saved colours sets how many are handled.
 */
#include "level/LiveQuestList.h"

#include <cmath>
#include <memory>
#include <string>

#include "core/App.h"
#include "engine/render/TextMesh.h"
#include "level/Quest.h"
#include "level/QuestItem.h"
#include "level/QuestManager.h"
#include "level/TimeQuest.h"
#include "platform/Level.h"
#include "platform/RecordGate.h"
#include "platform/RecordMission.h"
#include "platform/Score.h"

namespace gillwick {

void LiveQuestList::Start() {
    // Saved before Update recolours anything, so a warning colour is not mistaken for the normal
    // one.
    for (std::size_t i = 0; list != nullptr && i < inks_.size() && i < list->qItems.size(); ++i) {
        const QuestItem* row = list->qItems[i];
        if (row != nullptr && row->count != nullptr) {
            inks_[i] = row->count->color;
        }
    }
}

void LiveQuestList::Update() {
    auto found = App::quests.find(App::currentLevel);
    if (list == nullptr || App::currentLevel == nullptr || found == App::quests.end()) {
        return;
    }
    const auto& quests = found->second;
    for (std::size_t i = 0; i < quests.size() && i < list->qItems.size() && i < inks_.size(); ++i) {
        QuestItem* row = list->qItems[i];
        const Quest* quest = quests[i].get();
        if (row == nullptr || quest == nullptr || row->count == nullptr) {
            continue;
        }
        const double target = quest->mission->recordGate().DesiredRecord();
        engine::Color shade = inks_[i];
        double value = 0.0;
        if (dynamic_cast<const TimeQuest*>(quest) != nullptr) {
            value = std::floor(TimeQuest::GetTime(*App::currentLevel));
            // With a limit of 60, 47 keeps the normal ink, 48 to 60 warn and 61 is lost.
            if (value > target) {
                shade = LOST;
            } else if (value >= target * WARNING_SHARE) {
                shade = WARNING;
            }
        } else {
            value = quest->score->GetTempScore();
            // The star is filled here and not emptied again if the count later drops.
            if (value >= target) {
                row->EnableStar(true);
            }
        }
        const std::string text = QuestManager::CountText(QuestManager::PlainNumber(value), *quest);
        // The text is set only when it changed, while the colour below is written on each pass.
        if (row->count->text != text) {
            row->SetCount(text);
        }
        row->count->color = shade;
    }
}

}  // namespace gillwick
