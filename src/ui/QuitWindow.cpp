/*
 * Turns the two answers of the quit prompt into an application quit or a close-window event.
 */
#include "ui/QuitWindow.h"

#include "core/GameEvents.h"
#include "engine/core/Application.h"
#include "engine/events/Events.h"

namespace gillwick {

QuitWindow::~QuitWindow() = default;

void QuitWindow::Quit() {
    engine::Application::Quit();
}

void QuitWindow::Stay() {
    engine::Events::Raise(GameEvents::CLOSE_CURRENT_WINDOW);
}

}  // namespace gillwick
