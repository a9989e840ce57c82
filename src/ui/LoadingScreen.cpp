#include "ui/LoadingScreen.h"

#include <string>

#include "core/App.h"
#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/AsyncOperation.h"
#include "level/QuestManager.h"
#include "platform/Inventory.h"
#include "platform/Localization.h"
#include "platform/StoreItem.h"
#include "services/MyAnalytics.h"
#include "services/SoundManager.h"
#include "ui/ItemsItem.h"
#include "ui/LoadingIndicator.h"
#include "ui/MenuController.h"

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
    async->SetAllowSceneActivation(false);
    while (async->progress() < HELD_PROGRESS) {
        co_await engine::NextFrame{};
    }
    for (int frame = 1; frame <= READY_DELAY_FRAMES; ++frame) {
        co_await engine::NextFrame{};
    }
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
    if (isReady && async && !async->isDone()) {
        async->SetAllowSceneActivation(true);
    }
}

void LoadingScreen::UpdatePrice() {
    platform::Inventory& inventory = platform::Inventory::Current();
    for (ItemsItem* row : items) {
        const platform::StoreItem* item = inventory.GetItem(row->GetAsset());
        if (item != nullptr && item->price) {
            row->SetPrice(item->price->amount);
        }
    }
}

void LoadingScreen::UpdateCount() {
    platform::Inventory& inventory = platform::Inventory::Current();
    for (ItemsItem* row : items) {
        const int balance = inventory.GetBalance(row->GetAsset());
        row->SetCount(balance);
        // The buff is held at most once.
        if (row->asset == ItemsItem::Asset::BUFF && balance > 0) {
            if (row->button != nullptr) {
                row->button->SetActive(false);
            }
            if (row->buttonAds != nullptr) {
                row->buttonAds->SetActive(false);
            }
        }
    }
}

void LoadingScreen::Buy(engine::GameObject& control) {
    ItemsItem* row = control.GetComponentInParent<ItemsItem>();
    if (row == nullptr) {
        engine::Log::Error("LoadingScreen: the buy control '" + control.name() +
                           "' belongs to no power-up row");
        return;
    }
    const std::string item(row->GetAsset());
    platform::Inventory& inventory = platform::Inventory::Current();
    const platform::StoreItem* sold = inventory.GetItem(item);
    if (sold == nullptr || !sold->price) {
        engine::Log::Error("LoadingScreen: the power-up '" + item + "' has no price to pay");
        return;
    }
    if (inventory.GetBalance(sold->price->currencyId) < sold->price->amount) {
        engine::Events::Raise(GameEvents::NEED_MONEY_WINDOW_WITHOUT_DESTROY);
        return;
    }
    if (!inventory.Buy(item)) {
        return;
    }
    App::UpdateCachedBalancesFromDB(item);
    if (sm) {
        sm->OnSound(sm->buySound);
    }
    MyAnalytics::EventLevels(
        platform::AnalyticsParameters{{std::string(MyAnalytics::BUY_BUFFS), item + "_buy"}});
}

}  // namespace gillwick
