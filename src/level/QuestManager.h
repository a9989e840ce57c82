#pragma once

#include <array>
#include <string>

#include "engine/core/Behaviour.h"

namespace gillwick {

class Quest;
class QuestItem;

// The list of the current level's three missions, on the loading screen, the result window and
// the level display: each row's text, icon, progress and star.
class QuestManager : public engine::Behaviour {
  public:
    static constexpr int ROWS = 3;

    ~QuestManager() override;

    // On the loading screen: the progress reads 0.
    bool isLoading = false;
    std::array<QuestItem*, ROWS> qItems{};
    // Missions reached in this play, counted when the list shows a won level.
    int completedQ = 0;

    // With complete, the stars show the missions reached in this play (and count them);
    // without, the missions completed in any play.
    void UpdateQuests(bool complete);

    // 4, 300, 10.5: no trailing zeros, no fixed decimals.
    static std::string PlainNumber(double value);
    // The progress, "/", the target and the mission's unit in the current language: "4/10",
    // "57.3/300s".
    static std::string CountText(const std::string& progress, const Quest& quest);

  private:
    void ShowQuest(const Quest& quest, QuestItem& row, bool complete);
};

}  // namespace gillwick
