#pragma once

#include <functional>

#include "engine/core/Weak.h"
#include "engine/ui/TouchItem.h"

namespace engine {

class GameObject;

// A value from 0 to 1 chosen by dragging along a track that runs along the object's local x
// axis from trackStart to trackEnd. Pressing anywhere on the slider's box moves the thumb under
// the finger at once; it then follows the finger until it lifts.
class Slider : public TouchItem {
  public:
    float trackStart = -1.0f;
    float trackEnd = 1.0f;
    // Placed on the track at the value; keeps its own height and depth.
    Weak<GameObject> thumb;
    // Runs whenever the value changes, by a finger or by SetValue.
    std::function<void(Slider&)> onChange;

    float value() const { return value_; }
    // Clamped to 0..1; a value that is not a number is refused with a logged error.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    void Awake() override;

  protected:
    void OnPressed(const UITouch& touch) override;
    void OnDragged(const UITouch& touch) override;

  private:
    bool Store(float value);
    void FollowFinger(const UITouch& touch);
    void PlaceThumb();

    float value_ = 0.0f;
};

}  // namespace engine
