#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vec2.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/UIAxis.h"

namespace engine {

class LayoutItem;

// Arranges the active children that carry a LayoutItem, in their sibling order, in a row or a
// column. The layout's origin is the top-left corner of its content: children are placed to
// the right (a row) or downwards (a column) of it, inside the padding, `spacing` apart, and
// aligned on the top (a row) or the left (a column). Children keep their z.
// Arranged at once by Arrange(); a change (an item shown, hidden or reshaped, SetDirty) is
// arranged in the next LateUpdate.
class Layout : public Behaviour {
  public:
    struct Padding {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };

    Padding padding;
    float spacing = 0.0f;
    // Runs after every arrangement.
    CallbackList<Layout&> contentChanged;

    UIAxis axis() const { return axis_; }
    // The children it arranges, in order.
    std::vector<LayoutItem*> Items() const;
    void Arrange();
    void SetDirty() { dirty_ = true; }
    bool dirty() const { return dirty_; }
    // Width and height of the content with its padding, as of the last arrangement.
    Vec2 contentSize() const { return contentSize_; }
    float ContentLength(UIAxis along) const {
        return along == UIAxis::Horizontal ? contentSize_.x : contentSize_.y;
    }

    void OnEnable() override { SetDirty(); }
    void LateUpdate() override;

  protected:
    explicit Layout(UIAxis axis) : axis_(axis) {}

  private:
    UIAxis axis_;
    bool dirty_ = true;
    Vec2 contentSize_;
};

}  // namespace engine
