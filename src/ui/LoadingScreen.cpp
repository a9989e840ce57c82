/*
 * Covers a scene change and, for a level, holds the loaded scene back until the player taps. Load
 * picks one of two routines: LoadMenu lets the scene switch by itself, while LoadCor holds
 * activation, shows the ready sign and shop, and sets isReady. ScreenClick then releases the scene
 * through the shared async operation. Power-up counts follow the goods event while the window is
 * enabled.
 */
#include "ui/LoadingScreen.h"

#include <string>

#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/events/Events.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/AsyncOperation.h"
#include "level/QuestManager.h"
#include "platform/Localization.h"
#include "services/SoundManager.h"
#include "ui/LoadingIndicator.h"
#include "ui/MenuController.h"
#include "ui/PowerUps.h"

namespace gillwick {

namespace {

constexpr std::string_view LEVEL_TERM = "level";

}  // namespace

bool LoadingScreen::autoStart = false;

LoadingScreen::~LoadingScreen() = default;

void LoadingScreen::OnEnable() {
    engine::Events::Add(GameEvents::ON_GOODS_CHANGE, this, &LoadingScreen::UpdateCount);
}

void LoadingScreen::OnDisable() {
    engine::Events::Remove(GameEvents::ON_GOODS_CHANGE, this, &LoadingScreen::UpdateCount);
}

void LoadingScreen::Start() {
    UpdatePrice();
    UpdateCount();
    if (engine::GameObject* found = engine::GameObject::Find(SoundManager::OBJECT_NAME)) {
        sm = found->GetComponent<SoundManager>();
    }
}

// The name is copied into a string for the routine, since a view could dangle once the routine
// waits for a frame.
void LoadingScreen::Load(std::string_view level) {
    if (qManager != nullptr) {
        qManager->UpdateQuests(false);
    }
    if (levelTitle != nullptr) {
        levelTitle->text =
            level == MenuController::MENU_SCENE_NAME
                ? std::string()
                : platform::Localization::Current().Get(LEVEL_TERM) + " " + std::string(level);
    }
    if (level == MenuController::MENU_SCENE_NAME) {
        StartRoutine(LoadMenu(std::string(level)));
    } else {
        StartRoutine(LoadCor(std::string(level)));
    }
}

// isReady is not set on this path, so a tap on the window does nothing here.
engine::Routine LoadingScreen::LoadMenu(std::string scene) {
    async = engine::Runtime::Current().scenes().LoadSceneAsync(scene);
    while (async && !async->isDone()) {
        co_await engine::NextFrame{};
    }
}

engine::Routine LoadingScreen::LoadCor(std::string scene) {
    // The engine keeps no loaded resources apart from the scenes, so there is nothing to release
    // before the level comes in.
    async = engine::Runtime::Current().scenes().LoadSceneAsync(scene);
    if (!async) {
        co_return;
    }
    // Set before the first wait, so the level cannot activate while the window is still getting
    // ready.
    async->SetAllowSceneActivation(false);
    // Waits for the held progress and not for isDone, which would not come true while activation
    // is forbidden.
    while (async->progress() < HELD_PROGRESS) {
        co_await engine::NextFrame{};
    }
    for (int frame = 1; frame <= READY_DELAY_FRAMES; ++frame) {
        co_await engine::NextFrame{};
    }
    // From here on ScreenClick can release the level; an earlier tap is ignored and not
    // remembered.
    if (!isReady) {
        if (indicator != nullptr) {
            indicator->gameObject()->SetActive(false);
        }
        if (ready != nullptr) {
            ready->SetActive(true);
        }
        isReady = true;
        if (buffs != nullptr) {
            buffs->SetActive(true);
        }
    }
    // The same path as a tap, taken after isReady is set because ScreenClick checks it.
    if (autoStart) {
        ScreenClick();
        co_return;
    }
    // The rows start when the panel first shows and put their buy buttons back; a buff the
    // player already holds must not be offered again.
    co_await engine::NextFrame{};
    UpdateCount();
}

void LoadingScreen::ScreenClick() {
    // Repeated taps are harmless: they allow activation again until the load is done, and after
    // that do nothing.
    if (isReady && async && !async->isDone()) {
        async->SetAllowSceneActivation(true);
    }
}

void LoadingScreen::UpdatePrice() {
    PowerUps::ShowPrices(items);
}

void LoadingScreen::UpdateCount() {
    PowerUps::ShowCounts(items);
}

void LoadingScreen::Buy(engine::GameObject& control) {
    // The sound manager is held weakly from Start, so this passes null when none was found or it
    // is gone.
    PowerUps::Buy(control, sm.Get());
}

}  // namespace gillwick
