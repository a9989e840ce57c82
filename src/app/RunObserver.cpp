#include "app/RunObserver.h"

#include "app/RunReport.h"
#include "core/App.h"
#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "level/GameController.h"
#include "level/MainFish.h"

namespace gillwick::app {

RunObserver::RunObserver(RunReport& report) : report_(report) {
    engine::Events::Add(GameEvents::POST_KILL, this, &RunObserver::OnPostKill);
    engine::Events::Add(GameEvents::ON_MAIN_FISH_DIE, this, &RunObserver::OnMainFishDie);
    engine::Events::Add(GameEvents::ON_LEVEL_SUCCESFULLY_FINISHED, this,
                        &RunObserver::OnLevelFinished);
}

RunObserver::~RunObserver() {
    engine::Events::Remove(GameEvents::POST_KILL, this, &RunObserver::OnPostKill);
    engine::Events::Remove(GameEvents::ON_MAIN_FISH_DIE, this, &RunObserver::OnMainFishDie);
    engine::Events::Remove(GameEvents::ON_LEVEL_SUCCESFULLY_FINISHED, this,
                           &RunObserver::OnLevelFinished);
}

void RunObserver::OnPostKill(MovableObject* eater, MovableObject*) {
    // A fish that the player's mouth swallowed ends its dying routine with the player as eater.
    if (dynamic_cast<MainFish*>(eater) != nullptr) {
        ++report_.meals;
    }
}

void RunObserver::OnMainFishDie(int deaths) {
    report_.deaths = deaths;
}

void RunObserver::OnLevelFinished() {
    report_.outcome = RunReport::Outcome::Won;
    decided_ = true;
}

void RunObserver::Finish() {
    if (engine::GameObject* object = engine::GameObject::Find("Controller")) {
        if (auto* controller = object->GetComponent<GameController>()) {
            if (controller->mainFish != nullptr) {
                report_.growthLevel = controller->mainFish->currentLevel;
            }
        }
    }
    if (App::goldCachedBalance.value != CachedCurrency::NOT_LOADED) {
        report_.coins = App::goldCachedBalance.value;
    }
}

}  // namespace gillwick::app
