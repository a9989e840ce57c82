/*
 * Switches a world card's tap, unlock button and lock pictures on and off as the world screen
 * directs; the parts are optional, so each is checked before use.
 */
#include "ui/WorldScreenItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/TouchCollider.h"

namespace gillwick {

WorldScreenItem::~WorldScreenItem() = default;

void WorldScreenItem::DisableFocus() {
    if (itemCollider && itemCollider->enabled()) {
        itemCollider->SetEnabled(false);
    }
    // EnableFocus does not undo this; the button returns only through ShowLockedButton.
    HideUnlockButton();
}

void WorldScreenItem::EnableFocus() {
    if (itemCollider && !itemCollider->enabled()) {
        itemCollider->SetEnabled(true);
    }
}

void WorldScreenItem::HideUnlockButton() {
    if (unlockButton && unlockButton->activeSelf()) {
        unlockButton->SetActive(false);
    }
}

void WorldScreenItem::ShowLockedButton() {
    if (unlockButton) {
        unlockButton->SetActive(true);
    }
}

void WorldScreenItem::HideLockedElements() {
    for (const auto& element : lockedElements) {
        if (element) {
            element->SetActive(false);
        }
    }
}

}  // namespace gillwick
