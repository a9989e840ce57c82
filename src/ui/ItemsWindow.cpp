/*
 * Connects the window to the shared PowerUps code, which fills the rows and handles buying. Counts
 * are written at the start and again on each goods change while the window is enabled; prices are
 * written once, at the start.
 */
#include "ui/ItemsWindow.h"

#include "core/GameEvents.h"
#include "engine/events/Events.h"
#include "services/SoundManager.h"
#include "ui/PowerUps.h"

namespace gillwick {

ItemsWindow::~ItemsWindow() = default;

void ItemsWindow::OnEnable() {
    engine::Events::Add(GameEvents::ON_GOODS_CHANGE, this, &ItemsWindow::UpdateCount);
}

void ItemsWindow::OnDisable() {
    engine::Events::Remove(GameEvents::ON_GOODS_CHANGE, this, &ItemsWindow::UpdateCount);
}

void ItemsWindow::Start() {
    PowerUps::ShowPrices(items);
    UpdateCount();
}

void ItemsWindow::UpdateCount() {
    PowerUps::ShowCounts(items);
}

void ItemsWindow::Buy(engine::GameObject& control) {
    PowerUps::Buy(control, SoundManager::instance());
}

void ItemsWindow::CloseItems() {
    engine::Events::Raise(GameEvents::ON_CLOSE_ITEMS_WINDOW);
}

}  // namespace gillwick
