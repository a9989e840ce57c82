/*
 * Drives one window through pause, win and loss by switching its parts on and off and writing its
 * texts. SetState chooses the parts and then lays out the buttons that are left showing;
 * UpdateQuests brings the mission rows up to date before the big stars. The button handlers change
 * nothing here and only raise game events. Parts that are not set are skipped throughout.
 */
#include "ui/ResultScreen.h"

#include <string>

#include "core/App.h"
#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/events/Events.h"
#include "engine/render/TextMesh.h"
#include "level/QuestItem.h"
#include "level/QuestManager.h"
#include "ui/CoinCounter.h"
#include "ui/CoinsResultWindow.h"
#include "ui/ResultStars.h"

namespace gillwick {
namespace {

void Show(engine::GameObject* part, bool shown) {
    if (part != nullptr) {
        part->SetActive(shown);
    }
}

void Write(engine::TextMesh* text, std::string_view value) {
    if (text != nullptr) {
        text->text = std::string(value);
    }
}

// Counts the rows whose lit star is switched on, so the answer is right only after the quest
// manager has updated the rows.
int LitStars(const QuestManager& list) {
    int lit = 0;
    for (const QuestItem* row : list.qItems) {
        lit += row != nullptr && row->starYes != nullptr && row->starYes->activeSelf() ? 1 : 0;
    }
    return lit;
}

}  // namespace

ResultScreen::~ResultScreen() = default;

std::string_view ResultScreen::StateName(State s) {
    switch (s) {
        case State::PAUSE:
            return "PAUSE";
        case State::END:
            return "END";
        case State::LOSE:
            return "LOSE";
    }
    return "UNKNOWN";
}

void ResultScreen::SetState(State newState) {
    state = newState;
    // The coins window is held weakly; when it is gone, the null goes to Show, which skips it.
    engine::GameObject* coins = coinsResult ? coinsResult->gameObject() : nullptr;
    switch (newState) {
        case State::PAUSE:
            Show(pauseText, true);
            Show(resumeButton, true);
            Show(time, true);
            Show(coins, false);
            break;
        case State::END:
            Show(endText, true);
            // Index 13 still offers a next level, while index 14, the last, hides the button.
            Show(nextLevelButton, App::currentLevelIndex < LAST_LEVEL_INDEX);
            Show(coins, true);
            Show(fireworks, true);
            Show(levelBonus, true);
            Show(time, true);
            break;
        case State::LOSE:
            Show(loseText, true);
            break;
    }
    // The layout reads which buttons are active, so it has to come after the switching above.
    ArrangeButtons();
}

void ResultScreen::ArrangeButtons() {
    std::vector<engine::GameObject*> shown;
    for (engine::GameObject* button : buttons) {
        if (button != nullptr && button->activeSelf()) {
            shown.push_back(button);
        }
    }
    // An empty row must stop here: size() is unsigned, and size() - 1 would wrap to a huge number
    // below.
    if (shown.empty()) {
        return;
    }
    // The row is centred on x = 0. With a gap of 2, three buttons stand at -2, 0 and 2, and two
    // stand at -1 and 1.
    const float first = -0.5f * buttonGap * static_cast<float>(shown.size() - 1);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Only x is replaced; each button keeps its own height and depth.
        engine::Vec3 place = shown[i]->transform().localPosition();
        place.x = first + buttonGap * static_cast<float>(i);
        shown[i]->transform().SetLocalPosition(place);
    }
}

void ResultScreen::SetTimeCount(std::string_view t) {
    Write(timeCount, t);
}

void ResultScreen::SetLevelBonusCount(std::string_view s) {
    Write(levelBonusCount, s);
}

void ResultScreen::SetMissionBonusCount(std::string_view s) {
    Write(missionBonusCount, s);
}

void ResultScreen::SetCoinsTotal(int coins) {
    if (coinsTotal != nullptr) {
        coinsTotal->CountTo(coins);
    }
}

void ResultScreen::UpdateQuests(bool complete) {
    if (qm == nullptr) {
        return;
    }
    qm->UpdateQuests(complete);
    if (stars == nullptr) {
        return;
    }
    // The big stars say what the rows' stars say: on a win the missions met in this play,
    // celebrated one by one; otherwise the level's stars from earlier plays.
    if (complete) {
        stars->Fill(qm->completedQ);
    } else {
        stars->Show(LitStars(*qm));
    }
}

void ResultScreen::OnResume() {
    engine::Events::Raise(GameEvents::ON_RESUME_GAME);
}

void ResultScreen::OnMenu() {
    engine::Events::Raise(GameEvents::ON_MENU_FROM_GAME);
}

void ResultScreen::OnRestart() {
    engine::Events::Raise(GameEvents::ON_RESTART);
}

void ResultScreen::OnNext() {
    engine::Events::Raise(GameEvents::ON_NEXT_LEVEL_CLICK);
}

void ResultScreen::ShowLeaderBoard() {
    engine::Events::Raise(GameEvents::SHOW_LEADERBOARD);
}

void ResultScreen::ShareFacebook() {
    // The time is shared exactly as the window shows it, or as an empty text when there is no time
    // field.
    engine::Events::Raise(GameEvents::CLICK_FB_SHARE,
                          timeCount != nullptr ? timeCount->text : std::string());
}

}  // namespace gillwick
