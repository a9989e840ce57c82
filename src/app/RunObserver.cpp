#include "app/RunObserver.h"

#include <algorithm>
#include <optional>

#include "app/RunReport.h"
#include "core/App.h"
#include "core/GameEvents.h"
#include "core/ProgressManager.h"
#include "economy/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/events/Events.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/TouchItem.h"
#include "level/AbilityController.h"
#include "level/ComboQuest.h"
#include "level/GainQuest.h"
#include "level/GameController.h"
#include "level/GameUI.h"
#include "level/HuntQuest.h"
#include "level/MainFish.h"
#include "level/QuestItem.h"
#include "level/QuestManager.h"
#include "level/Spell.h"
#include "level/SpellController.h"
#include "level/TimeQuest.h"
#include "platform/Device.h"
#include "platform/Inventory.h"
#include "platform/RecordGate.h"
#include "platform/RecordMission.h"
#include "platform/RewardedAds.h"
#include "platform/Score.h"
#include "ui/MenuController.h"
#include "ui/ResultScreen.h"

namespace gillwick::app {

RunObserver::RunObserver(RunReport& report) : report_(report) {
    // The round's counts describe the level played last: a retry or the next level starts them
    // again.
    sceneListener_ = engine::Runtime::Current().scenes().AddSceneLoaded([this](int buildIndex) {
        if (buildIndex >= MenuController::FIRST_LEVEL_SCENE) {
            StartRound();
        }
    });
    engine::Events::Add(GameEvents::POST_KILL, this, &RunObserver::OnPostKill);
    engine::Events::Add(GameEvents::ON_MAIN_FISH_DIE, this, &RunObserver::OnMainFishDie);
    engine::Events::Add(GameEvents::ON_LEVEL_SUCCESFULLY_FINISHED, this,
                        &RunObserver::OnLevelFinished);
}

RunObserver::~RunObserver() {
    engine::Runtime::Current().scenes().RemoveSceneLoaded(sceneListener_);
    engine::Events::Remove(GameEvents::POST_KILL, this, &RunObserver::OnPostKill);
    engine::Events::Remove(GameEvents::ON_MAIN_FISH_DIE, this, &RunObserver::OnMainFishDie);
    engine::Events::Remove(GameEvents::ON_LEVEL_SUCCESFULLY_FINISHED, this,
                           &RunObserver::OnLevelFinished);
}

void RunObserver::StartRound() {
    report_.meals = 0;
    report_.deaths = 0;
    report_.outcome = RunReport::Outcome::Running;
    decided_ = false;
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

void RunObserver::Watch() {
    if (startCoins_ < 0 && App::goldCachedBalance.value != CachedCurrency::NOT_LOADED) {
        startCoins_ = App::goldCachedBalance.value;
    }
    // The buttons and the ability go with the display when the result window opens, so their
    // counts are read while they are there.
    if (engine::GameObject* object = engine::GameObject::Find(AbilityController::OBJECT_NAME)) {
        if (auto* ability = object->GetComponent<AbilityController>()) {
            report_.abilityUses = ability->abilityCount;
        }
    }
    WatchMissionList();
    engine::GameObject* buttons = engine::GameObject::Find(SpellController::OBJECT_NAME);
    auto* spells = buttons != nullptr ? buttons->GetComponent<SpellController>() : nullptr;
    if (spells == nullptr) {
        return;
    }
    report_.powerUps.clear();
    for (const Spell* spell : spells->spells) {
        if (spell != nullptr) {
            report_.powerUps[spell->gameObject()->name()] = spell->useCount;
        }
    }
}

void RunObserver::WatchMissionList() {
    MenuController* menus = MenuController::instance();
    if (menus == nullptr) {
        return;
    }
    for (const engine::Weak<UIBase>& window : menus->windows()) {
        if (!window || !engine::IsExactly<GameUI>(window.Get())) {
            continue;
        }
        const auto* list = window->gameObject()->GetComponentInChildren<QuestManager>();
        if (list == nullptr) {
            return;
        }
        report_.missionsShown.clear();
        for (const QuestItem* row : list->qItems) {
            RunReport::ShownMission shown;
            if (row != nullptr) {
                shown.count = row->count != nullptr ? row->count->text : "";
                shown.star = row->starYes != nullptr && row->starYes->activeSelf();
            }
            report_.missionsShown.push_back(std::move(shown));
        }
        return;
    }
}

bool RunObserver::Decided() {
    // A loss shows as the result window in its lose state, after a death that was not undone.
    if (!decided_ && report_.deaths > 0) {
        engine::GameObject* window = engine::GameObject::Find("ResultWindow");
        auto* result = window != nullptr ? window->GetComponent<ResultScreen>() : nullptr;
        if (result != nullptr && result->state == ResultScreen::State::LOSE) {
            report_.outcome = RunReport::Outcome::Lost;
            decided_ = true;
        }
    }
    return decided_;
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
        report_.coinsPaid = startCoins_ < 0 ? 0 : report_.coins - startCoins_;
    }
    ReportMissions();
    if (MenuController* menus = MenuController::instance()) {
        report_.windows.clear();
        for (const engine::Weak<UIBase>& window : menus->windows()) {
            if (window) {
                report_.windows.push_back(window->templatePath);
            }
        }
    }
    // What the player sees: in a level coins and gems change in the balance cache first and
    // reach the inventory when play stops.
    const platform::Inventory& inventory = platform::Inventory::Current();
    auto shown = [&inventory](const CachedCurrency& cached, std::string_view item) {
        return cached.value != CachedCurrency::NOT_LOADED
                   ? static_cast<std::int64_t>(cached.value)
                   : static_cast<std::int64_t>(inventory.GetBalance(item));
    };
    report_.balances = {
        {"coins", shown(App::goldCachedBalance, Assets::GOLD_CURRENCY_ITEM_ID)},
        {"gems", shown(App::diamondCachedBalance, Assets::DIAMOND_CURRENCY_ITEM_ID)},
        {"stars", inventory.GetBalance(Assets::STAR_ITEM_ID)}};
    // The tutorials the save holds as done, each run once in the game's life.
    nlohmann::json tutorials = nlohmann::json::array();
    for (const auto& [which, done] :
         {std::pair{"first", ProgressManager::IsTutorialCompleted()},
          std::pair{"second", ProgressManager::IsTutorial2Completed()},
          std::pair{"third", ProgressManager::IsTutorial3Completed()}}) {
        if (done) {
            tutorials.push_back(which);
        }
    }
    report_.SetExtra("tutorialsDone", std::move(tutorials));
    // The consent as the advert service got it (null while unsettled), and the addresses the
    // game handed to the browser or the mail program.
    const std::optional<bool> consent = platform::RewardedAds::Current().personalisedConsent();
    report_.SetExtra("personalisedAds", consent ? nlohmann::json(*consent) : nlohmann::json());
    report_.SetExtra("opened", platform::Device::Current().opened());
    // The control the keyboard and gamepad focus is on, by object name ("" for none), and
    // whether its ring shows.
    auto& focus = engine::Runtime::Current().Service<engine::FocusNavigator>();
    engine::TouchItem* focused = focus.Focused();
    report_.SetExtra("focus", focused != nullptr ? focused->gameObject()->name() : "");
    report_.SetExtra("focusShown", focused != nullptr && focus.ringShown());
}

void RunObserver::ReportMissions() {
    auto quests = App::quests.find(App::currentLevel);
    if (App::currentLevel == nullptr || quests == App::quests.end()) {
        return;
    }
    report_.missions.clear();
    report_.stars = 0;
    bool won = report_.outcome == RunReport::Outcome::Won;
    for (const auto& quest : quests->second) {
        RunReport::Mission mission;
        mission.target = quest->mission->recordGate().DesiredRecord();
        if (dynamic_cast<TimeQuest*>(quest.get()) != nullptr) {
            // Met by winning within the time, on the clock the mission itself reads: the
            // level's play time, which waits while play stands still.
            mission.kind = "time";
            mission.value = TimeQuest::GetTime(*App::currentLevel);
            mission.reached = won && mission.value <= mission.target;
        } else {
            if (dynamic_cast<HuntQuest*>(quest.get()) != nullptr) {
                mission.kind = "hunt";
            } else if (dynamic_cast<GainQuest*>(quest.get()) != nullptr) {
                mission.kind = "gain";
            } else if (dynamic_cast<ComboQuest*>(quest.get()) != nullptr) {
                mission.kind = "combo";
            }
            // The run's count stands in the mission's score until the level is settled.
            mission.value = std::max(quest->current, quest->score->GetTempScore());
            mission.reached = mission.value >= mission.target;
        }
        report_.stars += mission.reached ? 1 : 0;
        report_.missions.push_back(std::move(mission));
    }
}

}  // namespace gillwick::app
