#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Weak.h"

namespace engine {
class GameObject;
class TouchCollider;
}  // namespace engine

namespace gillwick {

// One card of the world strip: a world the player can open, one still locked behind its
// stars or its price, or the card that promises worlds to come.
class WorldScreenItem : public engine::Behaviour {
  public:
    // The card's own tap; may be absent.
    engine::Weak<engine::TouchCollider> itemCollider;
    // Leads to the unlock window; may be absent.
    engine::Weak<engine::GameObject> unlockButton;
    // The padlock and the shade over a closed world.
    std::vector<engine::Weak<engine::GameObject>> lockedElements;
    // Announces worlds to come and never opens.
    bool comingSoon = false;
    // Whether the world can be started, as the world screen last found.
    bool canOpen = false;

    ~WorldScreenItem() override;

    void DisableFocus();
    void EnableFocus();
    void HideUnlockButton();
    void ShowLockedButton();
    void HideLockedElements();
};

}  // namespace gillwick
