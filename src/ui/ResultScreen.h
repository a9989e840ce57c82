#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "ui/UIBase.h"

namespace engine {
class Camera;
class GameObject;
class TextMesh;
}  // namespace engine

namespace gillwick {

class CoinCounter;
class CoinsResultWindow;
class QuestManager;
class ResultStars;

// The one window of a level's three moments: the pause menu, the win and the loss. The menu
// controller sets its state and texts; the window shows the parts of the state, lights the
// mission stars and turns its buttons into game events.
class ResultScreen : public UIBase {
  public:
    enum class State : std::int32_t { PAUSE = 0, END = 1, LOSE = 2 };

    // The world's last level offers no next level.
    static constexpr int LAST_LEVEL_INDEX = 14;

    QuestManager* qm = nullptr;
    State state = State::PAUSE;
    engine::GameObject* pauseText = nullptr;
    engine::GameObject* loseText = nullptr;
    engine::GameObject* endText = nullptr;
    engine::GameObject* resumeButton = nullptr;
    engine::GameObject* nextLevelButton = nullptr;
    // The row of round buttons, left to right; the shown ones are centred `buttonGap` apart,
    // so a failed level's two buttons leave no hole where resume or next would be.
    std::vector<engine::GameObject*> buttons;
    float buttonGap = 0.0f;
    engine::GameObject* levelBonus = nullptr;
    engine::TextMesh* levelBonusCount = nullptr;
    engine::TextMesh* missionBonusCount = nullptr;
    engine::GameObject* time = nullptr;
    engine::TextMesh* timeCount = nullptr;
    engine::GameObject* fireworks = nullptr;
    engine::GameObject* buff = nullptr;
    engine::Weak<CoinsResultWindow> coinsResult;
    // The big stars over the mission rows, showing as many stars as the rows light.
    ResultStars* stars = nullptr;
    // The coins paid for a won level, counting up.
    CoinCounter* coinsTotal = nullptr;

    ~ResultScreen() override;

    static std::string_view StateName(State s);

    // Switches on the parts of the state; parts a state does not name keep what they have.
    void SetState(State newState);
    // Centres the shown buttons of the row.
    void ArrangeButtons();
    void SetTimeCount(std::string_view t);
    void SetLevelBonusCount(std::string_view s);
    void SetMissionBonusCount(std::string_view s);
    // Counts up to the coins a won level paid: its own and its missions' together.
    void SetCoinsTotal(int coins);
    // Fills the mission rows, and the big stars with as many: with complete (a won level) one
    // after the other, otherwise at once.
    void UpdateQuests(bool complete);

    void OnResume();
    void OnMenu();
    void OnRestart();
    void OnNext();
    void ShowLeaderBoard();
    void ShareFacebook();
};

}  // namespace gillwick
