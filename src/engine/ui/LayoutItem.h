#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vec2.h"
#include "engine/ui/CallbackList.h"

namespace engine {

// The box a child takes in its parent's layout: `size` in the layout's local units, with the
// object's origin at `pivot` inside it (0..1 of the size, (0, 0) bottom left, as for sprites).
// The box does not grow with the child's own scale, so a card can be shown larger without
// pushing its neighbours.
class LayoutItem : public Behaviour {
  public:
    // Runs after the box changed, with how far its lower-left and upper-right corners moved.
    CallbackList<LayoutItem&, Vec2, Vec2> reshaped;

    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot);
    // Corners of the box relative to the object's origin.
    Vec2 BoxMin() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y}; }
    Vec2 BoxMax() const { return {(1.0f - pivot_.x) * size_.x, (1.0f - pivot_.y) * size_.y}; }

    // Showing or hiding an item changes what its layout must arrange.
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Reshape(Vec2 size, Vec2 pivot);
    void MarkLayoutDirty() const;

    Vec2 size_{1.0f, 1.0f};
    Vec2 pivot_{0.5f, 0.5f};
};

}  // namespace engine
