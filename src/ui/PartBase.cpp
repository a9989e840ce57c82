/*
 * Gives lessons their shared steps: reporting the goal, showing hints and freezing play behind a
 * tip window. OpenAttention stops game time and pauses the current level, and Unfreeze undoes
 * both. CloseAttention is for a lesson that ends while its tip is still up, and goes through
 * Unfreeze too.
 */
#include "ui/PartBase.h"

#include "core/App.h"
#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "level/GameController.h"
#include "level/MainFish.h"
#include "platform/Level.h"
#include "ui/MenuController.h"
#include "ui/TutorialHint.h"

namespace gillwick {

PartBase::~PartBase() = default;

void PartBase::DeleteAll() {}

void PartBase::Complete() {
    if (complete_) {
        return;
    }
    // Set before the event goes out, so a listener that leads back here cannot raise it twice.
    complete_ = true;
    engine::Events::Raise(GameEvents::ON_PART_COMPLETE, this);
}

MenuController* PartBase::Menus() const {
    return MenuController::instance();
}

GameController* PartBase::Level() {
    engine::GameObject* object = engine::GameObject::Find(MenuController::CONTROLLER_OBJECT);
    return object != nullptr ? object->GetComponent<GameController>() : nullptr;
}

void PartBase::ShowHint(engine::GameObject* hint, bool shown) {
    if (hint == nullptr) {
        return;
    }
    // The fish is looked up afresh on each call, so the hint does not hold on to an earlier one.
    if (auto* place = hint->GetComponent<TutorialHint>()) {
        GameController* level = Level();
        place->keepClear = level != nullptr && level->mainFish != nullptr
                               ? level->mainFish->gameObject()
                               : nullptr;
    }
    hint->SetActive(shown);
}

bool PartBase::OpenAttention(std::string_view path) {
    MenuController* menus = Menus();
    engine::GameObject* window = menus != nullptr ? menus->CreateMenu(path) : nullptr;
    // Returns before anything is frozen, so time never stops for a window that did not open.
    if (window == nullptr) {
        engine::Log::Warning("Tutorial: the window '" + std::string(path) +
                             "' did not open; the lesson goes on without it");
        return false;
    }
    attention_ = window;
    engine::Time::SetTimeScale(0.0f);
    // Reading a tip is no play time: the time mission's clock waits with the level.
    if (App::currentLevel != nullptr) {
        App::currentLevel->Pause();
    }
    return true;
}

void PartBase::Unfreeze() {
    attention_ = nullptr;
    engine::Time::SetTimeScale(1.0f);
    if (App::currentLevel != nullptr) {
        App::currentLevel->Start();
    }
}

void PartBase::CloseAttention() {
    // Unfreeze clears attention_, so a tip already answered ends here and the time scale is left
    // alone.
    if (!attention_) {
        return;
    }
    if (MenuController* menus = Menus(); menus != nullptr && !menus->windows().empty()) {
        const engine::Weak<UIBase>& top = menus->windows().back();
        // DestroyFocusedMenu removes whatever is on top, so it is called only when that is this
        // lesson's window.
        if (top && top->gameObject() == attention_.Get()) {
            menus->DestroyFocusedMenu();
        }
    }
    Unfreeze();
}

}  // namespace gillwick
