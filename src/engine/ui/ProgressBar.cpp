/*
 * Turns a value into the horizontal fill of a sprite renderer. SetValue stores the clamped value
 * and Start applies it once more, both through Show, so a value set before a renderer exists is
 * not lost.
 */
#include "engine/ui/ProgressBar.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void ProgressBar::SetValue(float value) {
    if (std::isnan(value)) {
        Log::Error("ProgressBar on '" + gameObject()->name() + "': value is not a number; kept " +
                   std::to_string(value_));
        return;
    }
    value_ = Mathf::Clamp01(value);
    Show();
}

// Checked once the object is complete, so the order the parts were added in does not matter.
void ProgressBar::Start() {
    if (bar.Get() == nullptr && GetComponent<SpriteRenderer>() == nullptr) {
        Log::Error("ProgressBar on '" + gameObject()->name() + "' has no sprite renderer to fill");
    }
    Show();
}

void ProgressBar::Show() {
    // Looked up on every call, so the picture may be swapped at any time; a new one takes the fill
    // at the next SetValue.
    SpriteRenderer* renderer = bar ? bar.Get() : GetComponent<SpriteRenderer>();
    if (renderer != nullptr) {
        renderer->fillMethod = FillMethod::Horizontal;
        renderer->fillAmount = value_;
    }
}

}  // namespace engine
