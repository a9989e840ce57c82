/*
 * Turns a visible amount into the radial fill of a sprite renderer. SetVisibleAmount stores the
 * clamped amount, and Show writes it to the renderer then and again at Start, so an amount set
 * before the renderer was added still takes effect.
 */
#include "engine/ui/RadialSprite.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void RadialSprite::SetVisibleAmount(float amount) {
    if (std::isnan(amount)) {
        Log::Error("RadialSprite on '" + gameObject()->name() +
                   "': visible amount is not a number; kept " + std::to_string(visibleAmount_));
        return;
    }
    visibleAmount_ = Mathf::Clamp01(amount);
    Show();
}

// Checked once the object is complete, so the order the parts were added in does not matter.
void RadialSprite::Start() {
    if (sprite.Get() == nullptr && GetComponent<SpriteRenderer>() == nullptr) {
        Log::Error("RadialSprite on '" + gameObject()->name() +
                   "' has no sprite renderer to sweep");
    }
    Show();
}

void RadialSprite::Show() {
    // Chosen afresh each time, so an assigned sprite takes over from the one on this object,
    // though only from the next call of Show.
    SpriteRenderer* renderer = sprite ? sprite.Get() : GetComponent<SpriteRenderer>();
    if (renderer != nullptr) {
        renderer->fillMethod = FillMethod::Radial360;
        renderer->fillAmount = visibleAmount_;
    }
}

}  // namespace engine
