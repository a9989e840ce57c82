/*
 * Runs the window that leads from the world cards to the levels by moving one camera between two
 * views and switching the controls that belong to each. FillAtStart asks the store which worlds
 * are open and leaves the answer in the cards; OnSnap then reads it to decide what the resting
 * card offers, so the fill has to come first. SetWorld and SetLevel jump to a view, while
 * GoToLevel and GoToWorld slide there. The flag isWorld names the view being headed for, not the
 * one the camera has reached, and LateUpdate uses both to decide whether the level grid is
 * visible.
 */
#include "ui/WorldScreen.h"

#include <cmath>

#include "core/App.h"
#include "core/GameEvents.h"
#include "economy/LevelUpStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/events/Events.h"
#include "engine/render/Camera.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/TouchCollider.h"
#include "engine/ui/TouchItem.h"
#include "ui/LevelItem.h"
#include "ui/LevelScreen.h"
#include "ui/LockObjects.h"
#include "ui/SnapScrollArea.h"
#include "ui/WorldScreenItem.h"

namespace gillwick {

engine::Weak<WorldScreen> WorldScreen::cameraUser_;

WorldScreen::~WorldScreen() = default;

float WorldScreen::LevelViewY() {
    // A stage y of 5 puts the lower view at -1.6 * 5 = -8.
    return -LEVEL_VIEW_DEPTH * App::stageDimensions.y;
}

void WorldScreen::Awake() {
    UIBase::Awake();
    // Sets canOpen on the cards, which OnSnap below depends on.
    FillAtStart();
    if (scrollableArea) {
        scrollableArea->GoToUILayoutItemIndex(scrollableArea->snappedUILayoutItemIndex);
    }
    OnSnap();
    engine::GameObject* camera = engine::GameObject::Find(DYNAMIC_CAMERA);
    // Stays empty when the scene has no such camera; the moves are then skipped and the views
    // still switch.
    dynamicCam = camera != nullptr ? camera->GetComponent<engine::Camera>() : nullptr;
    ShowLevelView(!isWorld);
}

void WorldScreen::Start() {
    if (level) {
        const engine::Vec3 at = level->transform().localPosition();
        // Only the height is set here, since it depends on the stage size; x and z stay as the
        // scene laid them out.
        level->transform().SetLocalPosition({at.x, LevelViewY(), at.z});
    }
    if (world) {
        const engine::Vec3 at = world->transform().localPosition();
        world->transform().SetLocalPosition({at.x, 0.0f, at.z});
    }
}

void WorldScreen::LateUpdate() {
    // The level grid uses the whole height of its view, and the top of that view lies under the
    // world cards: the grid shows only while the camera is at it or on its way.
    ShowLevelView(!isWorld || !CameraAtCards());
}

void WorldScreen::OnEnable() {
    engine::Events::Add(GameEvents::UPDATE_WORLD_SCREEN, this, &WorldScreen::UpdateWorldScreen);
}

void WorldScreen::OnDisable() {
    engine::Events::Remove(GameEvents::UPDATE_WORLD_SCREEN, this, &WorldScreen::UpdateWorldScreen);
}

void WorldScreen::OnDestroy() {
    // The screens after this one are drawn at the top of the menus.
    if (cameraUser_.Get() == this && dynamicCam) {
        PlaceCamera(0.0f);
    }
}

void WorldScreen::SetWorld() {
    isWorld = true;
    if (dynamicCam && dynamicCam->transform()->position().y != 0.0f) {
        PlaceCamera(0.0f);
    }
    ShowLevelView(false);
}

void WorldScreen::SetLevel() {
    isWorld = false;
    // The grid is made visible at once because the camera jumps here instead of sliding.
    ShowLevelView(true);
    ShowArrows(false, false);
    if (scrollableArea) {
        scrollableArea->GoToUILayoutItemIndex(App::currentWorld);
    }
    if (dynamicCam && dynamicCam->transform()->position().y != LevelViewY()) {
        PlaceCamera(LevelViewY());
    }
    if (levelScreen) {
        levelScreen->RefreshGUIForWorld(App::currentWorld);
    }
    if (worldObjects) {
        // The state is saved before the controls are disabled, so that GoToWorld loads the working
        // state and not the disabled one.
        worldObjects->SaveCurrentState();
        worldObjects->DisableCurrentState();
    }
}

void WorldScreen::OnNextWorld() {
    if (!scrollableArea) {
        return;
    }
    const int next = scrollableArea->snappedUILayoutItemIndex + 1;
    // With three cards and the strip on index 2, next is 3 and nothing moves: the row does not
    // wrap round.
    if (next < static_cast<int>(items.size())) {
        scrollableArea->GoToUILayoutItemIndex(next);
        OnSnap();
    }
}

void WorldScreen::OnPrevWorld() {
    if (!scrollableArea) {
        return;
    }
    const int previous = scrollableArea->snappedUILayoutItemIndex - 1;
    if (previous >= 0) {
        scrollableArea->GoToUILayoutItemIndex(previous);
        OnSnap();
    }
}

void WorldScreen::OnSnap() {
    if (!scrollableArea) {
        return;
    }
    const int snapped = scrollableArea->snappedUILayoutItemIndex;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        WorldScreenItem* card = items[static_cast<std::size_t>(i)].Get();
        if (card == nullptr) {
            // An empty entry is passed over but keeps its place, so the later cards still match
            // their world numbers.
            continue;
        }
        if (i != snapped) {
            // Cards beside the resting one lose both their tap and their unlock button, so only
            // the card in the middle answers.
            card->DisableFocus();
        } else if (card->canOpen) {
            card->EnableFocus();
        } else {
            card->ShowLockedButton();
        }
    }
    // With three cards, index 0 shows only the next arrow, index 1 both, and index 2 only the
    // previous one.
    ShowArrows(snapped != 0, snapped != static_cast<int>(items.size()) - 1);
}

void WorldScreen::OnWorldSelect() {
    if (!scrollableArea) {
        return;
    }
    const int snapped = scrollableArea->snappedUILayoutItemIndex;
    // Asks the store afresh, since the card's canOpen is only as recent as the last FillAtStart.
    if (LevelUpStore::CanWorldBeOpened(snapped)) {
        engine::Events::Raise(GameEvents::ON_WORLD_SELECT, snapped);
    }
    GoToLevel(snapped);
}

void WorldScreen::ToMainMenu() {
    // GoToWorld sets isWorld as soon as its slide begins, so a second press during the slide
    // already leaves for the main menu.
    if (isWorld) {
        engine::Events::Raise(GameEvents::TO_MAIN_MENU_FROM_WORLD);
    } else {
        GoToWorld();
    }
}

void WorldScreen::UnlockClick() {
    engine::Events::Raise(GameEvents::UNLOCK_WORLD_CLICK);
}

void WorldScreen::UpdateWorldScreen() {
    // The order matters: OnSnap would otherwise judge the resting card by its old canOpen.
    FillAtStart();
    OnSnap();
    if (!scrollableArea) {
        return;
    }
    // A negative index becomes a huge unsigned value, so the single bounds check below rejects it
    // too.
    const auto snapped = static_cast<std::size_t>(scrollableArea->snappedUILayoutItemIndex);
    if (snapped < items.size() && items[snapped] && items[snapped]->itemCollider) {
        engine::TouchCollider& collider = *items[snapped]->itemCollider;
        // Comes after OnSnap, which may just have switched this collider on, so the recorded state
        // is the new one.
        SetRecordedState(collider, collider.enabled());
    }
}

void WorldScreen::FillAtStart() {
    if (levelScreen) {
        // The cached states are dropped first and then set again below for the open worlds alone.
        levelScreen->ClearCachedLevelStates();
    }
    const int snapped = scrollableArea ? scrollableArea->snappedUILayoutItemIndex : 0;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        WorldScreenItem* card = items[static_cast<std::size_t>(i)].Get();
        if (card == nullptr) {
            continue;
        }
        card->canOpen = LevelUpStore::CanWorldBeOpened(i);
        // A coming-soon card keeps its locked elements even if the store reports its index as
        // open.
        if (card->canOpen && !card->comingSoon) {
            card->HideLockedElements();
            if (levelScreen) {
                levelScreen->SetCachedLevelsStateForWorld(i);
            }
        }
        if (i != snapped) {
            card->DisableFocus();
        } else if (card->canOpen) {
            // Needed when a world has just opened: EnableFocus leaves the unlock button alone, so
            // it would stay on the card. A resting card that is still locked is left to OnSnap.
            card->HideUnlockButton();
        }
    }
}

engine::TouchItem* WorldScreen::FirstFocus() {
    auto& focus = engine::Runtime::Current().Service<engine::FocusNavigator>();
    auto focusable = [&focus](engine::GameObject* object) -> engine::TouchItem* {
        auto* control = object != nullptr ? object->GetComponent<engine::TouchItem>() : nullptr;
        // A missing object, one without a touch item and one the navigator refuses all give null,
        // so callers can simply try the next candidate.
        return control != nullptr && focus.CanFocus(*control) ? control : nullptr;
    };
    if (!isWorld) {
        engine::TouchItem* last = nullptr;
        if (levelScreen) {
            for (const auto& item : levelScreen->levelItems) {
                if (engine::TouchItem* control = focusable(item ? item->gameObject() : nullptr)) {
                    // There is no early exit, so the last match wins: if items 0 to 3 of the grid
                    // can take focus, item 3 is returned.
                    last = control;
                }
            }
        }
        return last;
    }
    const auto snapped = static_cast<std::size_t>(
        scrollableArea ? scrollableArea->snappedUILayoutItemIndex : App::currentWorld);
    if (snapped >= items.size() || !items[snapped]) {
        return nullptr;
    }
    WorldScreenItem& card = *items[snapped];
    if (engine::TouchItem* control = focusable(card.gameObject())) {
        return control;
    }
    // Reached when the card itself cannot take focus, as with a locked card whose tap is off.
    return focusable(card.unlockButton.Get());
}

void WorldScreen::GoToLevel(int worldIndex) {
    if (worldObjects) {
        worldObjects->SaveCurrentState();
        worldObjects->DisableCurrentState();
    }
    ShowArrows(false, false);
    // Shown before the slide starts, so the grid is already there as the camera comes down.
    ShowLevelView(true);
    if (levelScreen) {
        levelScreen->RefreshGUIForWorld(worldIndex);
    }
    SlideCamera(LevelViewY());
    // From here LateUpdate keeps the grid visible although the camera is still near the cards;
    // left true, the flag would hide it again.
    isWorld = false;
}

void WorldScreen::GoToWorld() {
    if (worldObjects) {
        worldObjects->LoadLastState();
    }
    // Runs after the saved state is loaded, so the resting card and the arrows have the last word
    // over what the load brought back.
    OnSnap();
    SlideCamera(0.0f);
    // The grid does not vanish yet: LateUpdate keeps it until CameraAtCards reports the camera's
    // arrival.
    isWorld = true;
}

void WorldScreen::ShowArrows(bool prev, bool next) {
    if (prevArrow) {
        prevArrow->SetActive(prev);
    }
    if (nextArrow) {
        nextArrow->SetActive(next);
    }
}

void WorldScreen::ShowLevelView(bool shown) {
    // LateUpdate calls this every frame, so the object is touched only when its state really
    // changes.
    if (level && level->activeSelf() != shown) {
        level->SetActive(shown);
    }
}

bool WorldScreen::CameraAtCards() const {
    // Without a camera this counts as arrived, which leaves the grid's visibility to isWorld
    // alone.
    return !dynamicCam || std::abs(dynamicCam->transform()->localPosition().y) < ARRIVED;
}

void WorldScreen::SlideCamera(float y) {
    if (!dynamicCam) {
        return;
    }
    // Two slides at once would pull the camera both ways and hold it halfway.
    StopAllRoutines();
    const engine::Vec3 at = dynamicCam->transform()->localPosition();
    cameraUser_ = this;
    Move(dynamicCam->gameObject(), {at.x, y, at.z});
}

void WorldScreen::PlaceCamera(float y) {
    // Callers must have checked dynamicCam; it is dereferenced here without a test.
    engine::Transform& placed = *dynamicCam->transform();
    cameraUser_ = this;
    placed.SetPosition({0.0f, y, placed.position().z});
}

}  // namespace gillwick
