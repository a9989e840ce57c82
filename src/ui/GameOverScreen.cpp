/*
 * Runs a give-up countdown and turns the player's choice into game events. Start looks up the
 * advert helper and the level controller, fills the bar and launches a routine that drains it
 * frame by frame. The routine and the choice handlers share autoCall: a handler clears it, and the
 * routine then ends without giving up.
 */
#include "ui/GameOverScreen.h"

#include <string>

#include "core/App.h"
#include "core/CachedCurrency.h"
#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/UITime.h"
#include "level/GameController.h"
#include "level/MainFish.h"
#include "services/GoogleAdsHelper.h"
#include "services/MyAnalytics.h"
#include "ui/MenuController.h"

namespace gillwick {

GameOverScreen::~GameOverScreen() = default;

void GameOverScreen::SetPrice(std::string_view p) {
    if (price != nullptr) {
        price->text = std::string(p);
    }
}

void GameOverScreen::Start() {
    helper = GoogleAdsHelper::Find();
    if (engine::GameObject* controller =
            engine::GameObject::Find(MenuController::CONTROLLER_OBJECT)) {
        gc = controller->GetComponent<GameController>();
    }
    // Must come before the routine starts: its loop does not run at all when the fill reads zero.
    SetFill(1.0f);
    if (buttonsPaid != nullptr) {
        buttonsPaid->SetActive(true);
    }
    if (buttonsAll != nullptr) {
        buttonsAll->SetActive(false);
    }
    StartRoutine(StartLifeTime());
}

engine::Routine GameOverScreen::StartLifeTime() {
    tempTime = 0.0f;
    while (Fill() > 0.0f) {
        if (!autoCall) {
            co_return;
        }
        // Worked out from the total time passed, not step by step: with the default lifeTime of 4,
        // one second gives 1 - 1/4 = 0.75.
        SetFill(1.0f - tempTime / lifeTime);
        co_await engine::NextFrame{};
        tempTime += engine::UITime::deltaTime();
    }
    // A choice can fall in the last wait of the loop, after the check inside it, so the flag is
    // read once more.
    if (autoCall) {
        OnSkip();
    }
}

float GameOverScreen::Fill() const {
    return progressBar != nullptr ? progressBar->value() : fill_;
}

void GameOverScreen::SetFill(float value) {
    fill_ = value < 0.0f ? 0.0f : value;
    if (progressBar != nullptr) {
        progressBar->SetValue(value);
    }
}

void GameOverScreen::OnSaveMe() {
    // Cleared before any check, so the countdown stays stopped even when the payment does not go
    // through.
    autoCall = false;
    if (!gc) {
        if (engine::GameObject* controller =
                engine::GameObject::Find(MenuController::CONTROLLER_OBJECT)) {
            gc = controller->GetComponent<GameController>();
        }
    }
    if (!gc || gc->mainFish == nullptr) {
        engine::Log::Error(
            "GameOverScreen: no level controller with a main fish on the object 'Controller'; "
            "the second chance cannot be paid");
        return;
    }
    const int dieCount = gc->mainFish->dieCount;
    const CachedCurrency* gems = App::GetCachedCurrencyById(GEMS);
    // After three deaths the price is 3: a player with 2 gems gets the need-money event and loses
    // nothing, one with 3 pays.
    if (gems == nullptr || gems->value < dieCount) {
        engine::Events::Raise(GameEvents::NEED_MONEY_WINDOW_WITHOUT_DESTROY);
        return;
    }
    App::TakeByCachedCurrency(GEMS, dieCount);
    MyAnalytics::EventLevels({{std::string(MyAnalytics::RES_BUY), "_diamonds"}});
    engine::Events::Raise(GameEvents::ON_SAVE_ME_SUCCESFULL);
}

void GameOverScreen::OnAds() {
    autoCall = false;
    if (!helper) {
        helper = GoogleAdsHelper::Find();
    }
    if (helper) {
        helper->StartResAds();
    }
}

void GameOverScreen::OnSkip() {
    autoCall = false;
    engine::Events::Raise(GameEvents::ON_SKIP_GAME_OVER);
}

}  // namespace gillwick
