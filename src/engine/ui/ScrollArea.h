#pragma once

#include <optional>

#include "engine/core/Weak.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/TouchItem.h"
#include "engine/ui/UIAxis.h"

namespace engine {

class Layout;
class GameObject;

// A window onto content longer than itself. The touch colliders on the area's object are its
// window: they take the drags, also those that start on the controls inside (a swipe that
// starts cancels their presses), and fingers reach those controls only through the window.
//
// The content offset is how far the content has moved along the axis: along x the content
// moves left as it grows (offset = -local x of the content), along y it moves up (offset =
// local y). It runs from 0 to MaxOffset(); while dragged past either end the content follows
// the finger only partly, and after the lift it glides back. A lift keeps the swipe's
// momentum, which dies away; a subclass may instead name an offset to rest at (SnapOffset),
// and the area glides there. All motion runs in interface time and only while something
// moves.
class ScrollArea : public TouchItem {
  public:
    UIAxis axis = UIAxis::Vertical;
    // Its origin lies at the area's origin, the top-left corner of the window, at offset 0.
    Weak<GameObject> content;
    // The share of the finger's travel along the axis that the content follows while swiping.
    float followShare = 1.0f;
    // How far the content would follow the finger, in the area's local units, before a press
    // becomes a swipe.
    float swipeThreshold = 0.1f;
    // The share of the finger's travel the content follows past either end.
    float edgeResistance = 0.5f;
    // Whether the offsets that glides come to rest at (SnapOffset, GlideTo) are brought within
    // 0..MaxOffset(); a carousel that centres its end cards rests beyond the ends.
    bool restWithinRange = true;
    // Momentum falls to 1/e in 1/deceleration seconds.
    float deceleration = 4.0f;
    // Smoothing time in seconds of the glides to a resting offset and back to an end.
    float glideTime = 0.08f;
    // Share of the scroll range that one notch of the scroll wheel moves.
    float wheelStep = 0.1f;
    // Runs whenever the content offset changes, except through SetValueWithoutNotify.
    CallbackList<ScrollArea&> scrolled;

    ScrollArea();

    float contentLength() const { return contentLength_; }
    float visibleLength() const { return visibleLength_; }
    // Lengths along the axis, in the area's local units. A change keeps the content where it
    // is, except that it is brought back within the new range while nothing moves it.
    void SetContentLength(float length);
    void SetVisibleLength(float length);
    float MaxOffset() const;
    // The content length follows this layout's size along the axis from now on (null: no
    // layout; the length stays as it is).
    void SetContentLayout(Layout* layout);
    Layout* contentLayout() const { return contentLayout_.Get(); }
    float ContentOffset() const;

    // The scroll position, 0 at the start of the content and 1 at its end.
    float Value() const;
    // Stops any motion and moves the content to the position (clamped to 0..1).
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // Glides to an offset, as a resting glide after a swipe does.
    void GlideTo(float offset);
    void StopMotion();

    // A finger is dragging the content.
    bool swiping() const { return state_ == State::Swiping; }
    // The content is gliding on after a lift or toward a GlideTo offset.
    bool gliding() const { return state_ == State::Gliding; }
    // Offset units per second, measured while swiping and carried as momentum afterwards.
    float velocity() const { return velocity_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    // Asked once at the lift that ends a swipe: the offset to come to rest at, or nothing to
    // let the momentum run out.
    virtual std::optional<float> SnapOffset(float /*offset*/, float /*velocity*/) {
        return std::nullopt;
    }
    virtual void OnSwipeStarted() {}
    // The content came to rest after a swipe or a glide.
    virtual void OnMotionEnded() {}
    // Moves the content, past the ends too; runs `scrolled` when the offset changed.
    void SetContentOffset(float offset);

    void OnPressed(const UITouch& touch) override;
    void OnDragged(const UITouch& touch) override;
    void OnReleased(const UITouch& touch) override;
    bool OnScrollWheel(float delta) override;
    bool ShowsChildrenAt(Vec2 world) const override;
    bool ScrollsChildren() const override { return true; }
    // Glides just far enough for the whole control to show in the window.
    void KeepInView(const TouchItem& control, Vec2 worldMin, Vec2 worldMax) override;

  private:
    enum class State { Idle, Pressed, Swiping, Gliding };

    Routine Motion();
    void StartMotion();
    // One frame of gliding; false once the content has come to rest.
    bool Glide(float deltaTime);
    std::optional<float> AlongAxis(const UITouch& touch) const;
    void Move(float offset, bool notify);
    void FollowLayout();
    void UnfollowLayout();
    bool CheckLength(float length, const char* field) const;
    float RestOffset(float offset) const;

    State state_ = State::Idle;
    float contentLength_ = 1.0f;
    float visibleLength_ = 1.0f;
    float pressAlong_ = 0.0f;
    float pressOffset_ = 0.0f;
    float lastOffset_ = 0.0f;
    float velocity_ = 0.0f;
    float glideVelocity_ = 0.0f;
    std::optional<float> target_;
    bool wasMoving_ = false;
    bool motionRunning_ = false;
    RoutineHandle motion_;
    Weak<Layout> contentLayout_;
    Weak<Layout> followed_;
    int layoutListener_ = 0;
};

}  // namespace engine
