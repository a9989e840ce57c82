/*
 * Turns a finger's place on the track into a value from 0 to 1 and keeps the thumb drawn at it.
 * Presses and drags go through SetValue, so fingers and callers share the same clamping, thumb
 * placement and change callback.
 */
#include "engine/ui/Slider.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

void Slider::SetValue(float value) {
    if (Store(value) && onChange) {
        onChange(*this);
    }
}

void Slider::SetValueWithoutNotify(float value) {
    Store(value);
}

void Slider::Awake() {
    PlaceThumb();
}

void Slider::OnPressed(const UITouch& touch) {
    FollowFinger(touch);
}

void Slider::OnDragged(const UITouch& touch) {
    FollowFinger(touch);
}

bool Slider::Store(float value) {
    if (std::isnan(value)) {
        Log::Error("Slider on '" + gameObject()->name() + "': value is not a number; kept " +
                   std::to_string(value_));
        return false;
    }
    // Compared after clamping: SetValue(1.5) on a slider already at 1 changes nothing and runs no
    // callback.
    float clamped = Mathf::Clamp01(value);
    bool changed = clamped != value_;
    value_ = clamped;
    PlaceThumb();
    return changed;
}

void Slider::FollowFinger(const UITouch& touch) {
    if (std::optional<Vec3> local = TouchLocalPoint(touch)) {
        SetValue(Mathf::InverseLerp(trackStart, trackEnd, local->x));
    }
}

void Slider::PlaceThumb() {
    GameObject* thumbObject = thumb.Get();
    if (thumbObject == nullptr) {
        return;
    }
    Transform* knob = &thumbObject->transform();
    Vec3 onTrack = transform()->InverseTransformPoint(knob->position());
    // With track ends -1 and 1, a value of 0.75 puts the thumb at local x 0.5.
    onTrack.x = Mathf::LerpUnclamped(trackStart, trackEnd, value_);
    knob->SetPosition(transform()->TransformPoint(onTrack));
}

}  // namespace engine
