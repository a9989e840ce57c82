/*
 * Turns the main screen's two buttons into game events and, at the start, puts the main camera
 * back in the middle.
 */
#include "ui/MainScreen.h"

#include "core/GameEvents.h"
#include "engine/core/Transform.h"
#include "engine/events/Events.h"
#include "engine/render/Camera.h"

namespace gillwick {

MainScreen::~MainScreen() = default;

void MainScreen::SettingsClicked() {
    engine::Events::Raise(GameEvents::SETTINGS_CLICKED);
}

void MainScreen::PlayClicked() {
    engine::Events::Raise(GameEvents::PLAY_FROM_MAIN_MENU_CLICKED);
}

void MainScreen::Start() {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return;
    }
    engine::Transform& placed = *camera->transform();
    // Only the height is tested; x is zeroed along with y, and z is kept.
    if (placed.position().y != 0.0f) {
        placed.SetPosition({0.0f, 0.0f, placed.position().z});
    }
}

}  // namespace gillwick
