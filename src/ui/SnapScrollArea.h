#pragma once

#include <optional>
#include <vector>

#include "engine/core/Weak.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/ScrollArea.h"

namespace engine {
class LayoutItem;
}

namespace gillwick {

// The strip behind the world cards and the fish carousel: the player drags it along its axis
// and, at the lift, it glides to rest on one item of its content layout, either the item
// nearest to where the drag left it or simply the next or previous one. The resting item can
// be shown larger than the others. Code sends it to an item with GoToUILayoutItemIndex.
//
// The drag feel is the strip's own: along x the content follows the finger at 3 % of its
// travel, so a card flicks on to the next rather than being pushed across; along y it follows
// the finger fully. Dragged past an end, the content is held back by half of its overshoot
// divided by the window's length. Without a content layout there is nothing to rest on and the
// strip scrolls freely. The content layout sits on the content object, so that its items'
// positions are positions in the content.
class SnapScrollArea : public engine::ScrollArea {
  public:
    enum class SnapMethod { ClosestItem = 0, NextPreviousItem = 1 };
    // Where in the window the resting item is shown.
    enum class SnapAnchor { LeftOrTop = 0, Middle = 1, RightOrBottom = 2 };

    // Share of the finger's travel along x that the content follows.
    static constexpr float X_FINGER_SHARE = 0.03f;
    static constexpr float SWIPE_SCROLLING_FIRST_SCROLL_THRESHOLD = 0.02f;
    // A smaller travel at the lift leaves a NextPreviousItem strip on its item, as a share of
    // the window's length.
    static constexpr float NEXT_PREVIOUS_MIN_TRAVEL = 0.001f;

    // Resize the resting item and the one it replaces.
    bool enableScale = true;
    // Scale of the resting item; every other item is shown at scale 1.
    float scaleSelected = 1.0f;
    // Glide to an item after a drag. Cleared when the strip becomes active without a content
    // layout.
    bool allowSnap = true;
    SnapMethod snapMethod = SnapMethod::ClosestItem;
    SnapAnchor snapAnchor = SnapAnchor::Middle;
    // The item the strip rests on or is gliding to, counted from 0.
    int snappedUILayoutItemIndex = 0;
    bool allowSwipeScrolling = true;
    bool allowScrollWheel = true;
    // Runs when a drag or the scroll wheel has chosen the item to rest on, with
    // snappedUILayoutItemIndex already set; not for GoToUILayoutItemIndex.
    engine::CallbackList<SnapScrollArea&> OnSnap;

    SnapScrollArea();

    // Glides to the item (clamped to the items there are) without running OnSnap: the caller
    // refreshes what it shows itself.
    void GoToUILayoutItemIndex(int index);

    // A glide toward snapContentDestLocalPos is running.
    bool isSnapInProgress() const { return snapping_ && gliding(); }
    // The content offset at which the item being glided to is shown at the anchor.
    float snapContentDestLocalPos() const { return snapDest_; }
    // The item the strip rested on before the current glide.
    int snappedOldUILayoutItemIndex() const { return snappedOld_; }

    void Start() override;
    void OnEnable() override;

  protected:
    std::optional<float> SnapOffset(float offset, float velocity) override;
    void OnMotionEnded() override;
    void OnPressed(const engine::UITouch& touch) override;
    void OnDragged(const engine::UITouch& touch) override;
    bool OnScrollWheel(float delta) override;
    // A control on another item than the resting one brings the strip to rest on that item.
    void KeepInView(const engine::TouchItem& control, engine::Vec2 worldMin,
                    engine::Vec2 worldMax) override;
    // Along the strip's axis the focus moves on by one item, as a swipe does, to the first
    // control there that can take it, once no other control of the same item lies that way.
    std::optional<engine::TouchItem*> StepFocus(const engine::TouchItem& from,
                                                engine::Vec2 direction) override;

  private:
    // An item whose scale changes over the glide, in step with the content.
    struct Resize {
        engine::Weak<engine::LayoutItem> item;
        float from = 1.0f;
        float to = 1.0f;
    };

    // The content layout's items, arranged first if the layout was waiting to be.
    std::vector<engine::LayoutItem*> ArrangedItems() const;
    float Destination(const engine::LayoutItem& item) const;
    int ClosestItem(const std::vector<engine::LayoutItem*>& items, float offset) const;
    // Makes the index the resting item and starts resizing toward it from the offset.
    void BeginSnap(const std::vector<engine::LayoutItem*>& items, int index, float offset);
    void SnapBy(int step);
    // The index of the item holding the control, -1 when none does.
    int ItemHolding(const std::vector<engine::LayoutItem*>& items,
                    const engine::TouchItem& control) const;
    void FollowGlide();
    void Settle();
    bool ScalesItems() const { return allowSnap && enableScale; }

    bool snapping_ = false;
    float snapDest_ = 0.0f;
    float snapStart_ = 0.0f;
    int snappedOld_ = 0;
    float pressOffset_ = 0.0f;
    std::vector<Resize> resizes_;
};

}  // namespace gillwick
