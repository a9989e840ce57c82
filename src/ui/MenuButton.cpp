/*
 * Shrinks a button while it is held, restores it on release or disabling, and raises CLICK when
 * clicked.
 */
#include "ui/MenuButton.h"

#include "core/GameEvents.h"
#include "engine/core/Transform.h"
#include "engine/events/Events.h"

namespace gillwick {

MenuButton::~MenuButton() = default;

void MenuButton::OnDisable() {
    // A button disabled in mid-press must not come back shrunken.
    Rest();
    TouchItem::OnDisable();
}

void MenuButton::OnPressed(const engine::UITouch& /*touch*/) {
    // Saving the scale again while sunk would make the shrunken size the resting one.
    if (!sunk_) {
        restingScale_ = transform()->localScale();
        transform()->SetLocalScale(restingScale_ * PRESSED_SCALE);
        sunk_ = true;
    }
}

void MenuButton::OnReleased(const engine::UITouch& /*touch*/) {
    Rest();
}

void MenuButton::OnClicked() {
    engine::Events::Raise(GameEvents::CLICK);
}

void MenuButton::Rest() {
    if (sunk_) {
        transform()->SetLocalScale(restingScale_);
        sunk_ = false;
    }
}

}  // namespace gillwick
