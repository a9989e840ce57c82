/*
 * Switches a level button between its padlock and its stars. The padlock object's own active flag
 * serves as the state, so the switching work is skipped when the button already shows the right
 * side.
 */
#include "ui/LevelItem.h"

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/TouchCollider.h"

namespace gillwick {
namespace {

void Show(const engine::Weak<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace

LevelItem::~LevelItem() = default;

bool LevelItem::LockShown() const {
    return lockObj && lockObj->activeSelf();
}

void LevelItem::SetLock() {
    if (!LockShown()) {
        Show(lockObj, true);
        if (boxCollider) {
            boxCollider->SetEnabled(false);
        }
        if (text) {
            text->gameObject()->SetActive(false);
        }
        for (const auto& star : stars) {
            Show(star, false);
        }
    }
    // Outside the check above, so the grey places are hidden even on a button whose padlock was
    // already showing.
    for (const auto& place : inactiveStars) {
        Show(place, false);
    }
}

void LevelItem::SetStar(int count) {
    if (LockShown()) {
        Show(lockObj, false);
        if (boxCollider) {
            boxCollider->SetEnabled(true);
        }
        if (text) {
            text->gameObject()->SetActive(true);
        }
    }
    // A count of 2 lights stars 0 and 1 and hides star 2; this runs on each call, so a changed
    // count shows on an unlocked button.
    for (int i = 0; i < STAR_COUNT; ++i) {
        Show(stars[static_cast<std::size_t>(i)], i < count);
    }
}

}  // namespace gillwick
