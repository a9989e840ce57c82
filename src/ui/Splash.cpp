/*
 * Sets the app's state to the menus, starts the stores, then has a routine load the menu scene
 * once the optional hold is over.
 */
#include "ui/Splash.h"

#include "core/App.h"
#include "core/Startup.h"
#include "engine/core/Runtime.h"

namespace gillwick {

Splash::~Splash() = default;

void Splash::Start() {
    App::menuState = App::MenuState::MENU;
    Startup::StartStores();
    StartRoutine(LoadMenu());
}

engine::Routine Splash::LoadMenu() {
    if (holdSeconds > 0.0f) {
        co_await engine::RealSeconds{holdSeconds};
    }
    engine::Runtime::Current().scenes().LoadScene(MENU_SCENE);
}

}  // namespace gillwick
