/*
 * Scrolls a content object along one axis by drag, wheel, momentum or a glide to a goal. Every
 * position change ends in Move, which writes the content's local position and may notify
 * listeners. Touch handlers and GlideTo switch the state between Idle, Pressed, Swiping and
 * Gliding, while a single routine, Motion, measures speed during a swipe and advances the glide
 * afterwards. The content length can be set by hand or followed from a layout while the area is
 * enabled.
 */
#include "engine/ui/ScrollArea.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TouchCollider.h"
#include "engine/ui/TouchRouter.h"
#include "engine/ui/UITime.h"

namespace engine {
namespace {

// Glides end this close to their goal, and momentum ends below this speed per second, both
// as shares of the window's length: far below what the eye can tell.
constexpr float REST_DISTANCE = 0.001f;
constexpr float REST_SPEED = 0.05f;
// How much of the latest frame's speed the momentum estimate takes, so that the speed at the
// lift is that of the last few frames of the drag.
constexpr float VELOCITY_BLEND = 0.8f;

}  // namespace

ScrollArea::ScrollArea() {
    registerPressFromChildren = true;
    // The ground its controls lie on; the focus goes to those.
    focusable = false;
}

void ScrollArea::SetContentLength(float length) {
    if (CheckLength(length, "content length")) {
        contentLength_ = length;
        // Only resting content is pulled back into the new range here; a finger or a glide in
        // progress goes on deciding the position.
        if (state_ == State::Idle) {
            Move(std::clamp(ContentOffset(), 0.0f, MaxOffset()), true);
        }
    }
}

void ScrollArea::SetVisibleLength(float length) {
    if (CheckLength(length, "visible length")) {
        visibleLength_ = length;
        if (state_ == State::Idle) {
            Move(std::clamp(ContentOffset(), 0.0f, MaxOffset()), true);
        }
    }
}

float ScrollArea::MaxOffset() const {
    return std::max(0.0f, contentLength_ - visibleLength_);
}

void ScrollArea::SetContentLayout(Layout* layout) {
    contentLayout_ = layout;
    // While disabled the layout is only remembered; OnEnable starts following it.
    if (isActiveAndEnabled()) {
        FollowLayout();
    }
}

float ScrollArea::ContentOffset() const {
    const GameObject* moved = content.Get();
    if (moved == nullptr) {
        return 0.0f;
    }
    Vec3 position = moved->transform().localPosition();
    // The offset grows as a row moves left or a column moves up: a row's content at x = -3 and a
    // column's at y = 3 are both at offset 3.
    return axis == UIAxis::Horizontal ? -position.x : position.y;
}

float ScrollArea::Value() const {
    float range = MaxOffset();
    // Content that fits its window has no range, so it reads as 0 instead of dividing by zero.
    return range > 0.0f ? Mathf::Clamp01(ContentOffset() / range) : 0.0f;
}

void ScrollArea::SetValue(float value) {
    // Stopped first, or a running glide would move the content off the new value in the next
    // frame.
    StopMotion();
    Move(Mathf::Clamp01(value) * MaxOffset(), true);
}

void ScrollArea::SetValueWithoutNotify(float value) {
    StopMotion();
    Move(Mathf::Clamp01(value) * MaxOffset(), false);
}

void ScrollArea::GlideTo(float offset) {
    // The state is set before StartMotion because the routine's loop ends at once in any state but
    // Swiping or Gliding.
    state_ = State::Gliding;
    target_ = RestOffset(offset);
    velocity_ = 0.0f;
    glideVelocity_ = 0.0f;
    StartMotion();
}

void ScrollArea::KeepInView(const TouchItem& /*control*/, Vec2 worldMin, Vec2 worldMax) {
    const GameObject* moved = content.Get();
    if (moved == nullptr) {
        return;
    }
    // The control's near and far edge as offsets: along x the content's own x, along y the
    // depth below the content's top.
    const Transform& inside = moved->transform();
    const Vec3 a = inside.InverseTransformPoint(Vec3(worldMin));
    const Vec3 b = inside.InverseTransformPoint(Vec3(worldMax));
    const bool row = axis == UIAxis::Horizontal;
    const float nearEdge = row ? std::min(a.x, b.x) : -std::max(a.y, b.y);
    const float farEdge = row ? std::max(a.x, b.x) : -std::min(a.y, b.y);
    // Measured from where a glide is heading, so quick successive calls build on each other. With
    // a window of 5 at offset 2, a far edge at 9 lies beyond 7 and the glide goes to 4.
    const float offset = target_.value_or(ContentOffset());
    if (nearEdge < offset) {
        GlideTo(nearEdge);
    } else if (farEdge > offset + visibleLength_) {
        GlideTo(farEdge - visibleLength_);
    }
}

void ScrollArea::StopMotion() {
    // A finger still down lets go of the content too; it takes it again with its next press.
    state_ = State::Idle;
    target_.reset();
    velocity_ = 0.0f;
    glideVelocity_ = 0.0f;
    wasMoving_ = false;
}

void ScrollArea::Start() {
    if (!content) {
        Log::Error("ScrollArea on '" + gameObject()->name() + "' has no content to move");
    }
}

void ScrollArea::OnEnable() {
    FollowLayout();
}

void ScrollArea::OnDisable() {
    TouchItem::OnDisable();
    UnfollowLayout();
    StopMotion();
    // A routine stopped from outside never reaches its own reset of the flag; left true, it would
    // keep StartMotion from starting another.
    if (motionRunning_) {
        StopRoutine(motion_);
        motionRunning_ = false;
    }
}

void ScrollArea::SetContentOffset(float offset) {
    Move(offset, true);
}

void ScrollArea::OnPressed(const UITouch& touch) {
    // A finger that lands on moving content catches it.
    wasMoving_ = state_ == State::Gliding;
    state_ = State::Pressed;
    target_.reset();
    velocity_ = 0.0f;
    glideVelocity_ = 0.0f;
    pressAlong_ = AlongAxis(touch).value_or(0.0f);
    pressOffset_ = ContentOffset();
}

void ScrollArea::OnDragged(const UITouch& touch) {
    if (state_ != State::Pressed && state_ != State::Swiping) {
        return;
    }
    std::optional<float> along = AlongAxis(touch);
    if (!along) {
        return;
    }
    // Along x the content moves with the finger, so the offset grows as the finger goes left.
    float travel =
        (axis == UIAxis::Horizontal ? pressAlong_ - *along : *along - pressAlong_) * followShare;
    if (state_ == State::Pressed) {
        if (std::fabs(travel) <= swipeThreshold || MaxOffset() <= 0.0f) {
            return;
        }
        state_ = State::Swiping;
        // The speed estimate starts from the offset before this first step, so the step counts
        // towards it.
        lastOffset_ = ContentOffset();
        Runtime::Current().Service<TouchRouter>().CancelPressesInside(*this);
        OnSwipeStarted();
        StartMotion();
    }
    float offset = pressOffset_ + travel;
    float range = MaxOffset();
    // Past an end only a share of the excess shows: with range 10 and resistance 0.5, a drag to 14
    // puts the content at 12.
    if (offset < 0.0f) {
        offset *= edgeResistance;
    } else if (offset > range) {
        offset = range + (offset - range) * edgeResistance;
    }
    Move(offset, true);
}

void ScrollArea::OnReleased(const UITouch& /*touch*/) {
    // A press that caught a glide resumes even without a swipe, so content caught between rest
    // points or past an end still settles.
    bool resume = state_ == State::Swiping || (state_ == State::Pressed && wasMoving_);
    wasMoving_ = false;
    // GlideTo was called while the finger was down; its goal stands.
    if (state_ == State::Gliding) {
        return;
    }
    if (!resume) {
        state_ = State::Idle;
        return;
    }
    state_ = State::Gliding;
    // A snap goal replaces the momentum; without one the measured velocity carries the content on.
    if (std::optional<float> rest = SnapOffset(ContentOffset(), velocity_)) {
        target_ = RestOffset(*rest);
        velocity_ = 0.0f;
    }
    StartMotion();
}

bool ScrollArea::OnScrollWheel(float delta) {
    float range = MaxOffset();
    // With nothing to scroll the wheel is reported as unused; at an end of a real range it still
    // counts as used.
    if (range <= 0.0f) {
        return false;
    }
    StopMotion();
    Move(std::clamp(ContentOffset() - delta * wheelStep * range, 0.0f, range), true);
    return true;
}

bool ScrollArea::ShowsChildrenAt(Vec2 world) const {
    std::vector<TouchCollider*> window = gameObject()->GetComponents<TouchCollider>();
    // Without touch boxes there is no window to cut the children off, so they show everywhere.
    return window.empty() ||
           std::any_of(window.begin(), window.end(),
                       [&](const TouchCollider* box) { return box->ContainsWorldPoint(world); });
}

Routine ScrollArea::Motion() {
    motionRunning_ = true;
    while (state_ == State::Swiping || state_ == State::Gliding) {
        co_await NextFrame{};
        float deltaTime = UITime::deltaTime();
        if (state_ == State::Swiping) {
            float offset = ContentOffset();
            if (deltaTime > 0.0f) {
                float frameVelocity = (offset - lastOffset_) / deltaTime;
                // At a steady 10 units per second the estimate goes 0, 8, 9.6, 9.92; a frame of
                // zero time is skipped to avoid dividing by it.
                velocity_ = Mathf::LerpUnclamped(velocity_, frameVelocity, VELOCITY_BLEND);
            }
            lastOffset_ = offset;
        } else if (state_ == State::Gliding && !Glide(deltaTime)) {
            state_ = State::Idle;
            // Cleared before OnMotionEnded, so that a new glide begun there gets its own routine;
            // this one is about to return.
            motionRunning_ = false;
            OnMotionEnded();
            co_return;
        }
    }
    // Reached when a press or StopMotion ended the movement, in which case OnMotionEnded is not
    // called.
    motionRunning_ = false;
}

void ScrollArea::StartMotion() {
    // A routine that has not yet noticed a stop picks up the new state when it wakes, so a second
    // one is never needed.
    if (!motionRunning_ && gameObject()->activeInHierarchy()) {
        motion_ = StartRoutine(Motion());
    }
}

// Advances one frame and returns false once at rest. A goal is approached by smooth damping;
// without one, momentum moves the content and decays.
bool ScrollArea::Glide(float deltaTime) {
    float range = MaxOffset();
    float offset = ContentOffset();
    if (!target_ && (offset < 0.0f || offset > range)) {
        // Past an end: no momentum, back to the end.
        target_ = std::clamp(offset, 0.0f, range);
        velocity_ = 0.0f;
    }
    if (target_) {
        float next = Mathf::SmoothDamp(offset, *target_, glideVelocity_, glideTime, deltaTime);
        // With a window 10 long, the last 0.01 is closed in one step, so the content lands exactly
        // on its goal.
        if (std::fabs(next - *target_) <= visibleLength_ * REST_DISTANCE) {
            Move(*target_, true);
            target_.reset();
            glideVelocity_ = 0.0f;
            return false;
        }
        Move(next, true);
        return true;
    }
    if (std::fabs(velocity_) <= visibleLength_ * REST_SPEED) {
        velocity_ = 0.0f;
        return false;
    }
    float next = offset + velocity_ * deltaTime;
    // Exponential decay makes the slowdown independent of frame rate: two half frames leave the
    // same speed as one whole.
    velocity_ *= std::exp(-deceleration * deltaTime);
    if (next <= 0.0f || next >= range) {
        // Momentum stops at the end it runs into.
        next = std::clamp(next, 0.0f, range);
        velocity_ = 0.0f;
    }
    Move(next, true);
    return true;
}

std::optional<float> ScrollArea::AlongAxis(const UITouch& touch) const {
    std::optional<Vec3> local = TouchLocalPoint(touch);
    if (!local) {
        return std::nullopt;
    }
    return axis == UIAxis::Horizontal ? local->x : local->y;
}

void ScrollArea::Move(float offset, bool notify) {
    GameObject* moved = content.Get();
    // An unchanged offset calls no listener, so one that writes the same value back cannot loop.
    if (moved == nullptr || offset == ContentOffset()) {
        return;
    }
    Vec3 position = moved->transform().localPosition();
    if (axis == UIAxis::Horizontal) {
        position.x = -offset;
    } else {
        position.y = offset;
    }
    moved->transform().SetLocalPosition(position);
    if (notify) {
        scrolled.Invoke(*this);
    }
}

void ScrollArea::FollowLayout() {
    // Dropping the old listener first keeps repeated calls from adding a second one.
    UnfollowLayout();
    Layout* layout = contentLayout_.Get();
    if (layout == nullptr) {
        return;
    }
    followed_ = layout;
    layoutListener_ = layout->contentChanged.Add(
        [this](Layout& changed) { SetContentLength(changed.ContentLength(axis)); });
    // A dirty layout's size is out of date; its length arrives through the listener once it is
    // arranged.
    if (!layout->dirty()) {
        SetContentLength(layout->ContentLength(axis));
    }
}

void ScrollArea::UnfollowLayout() {
    // Goes by followed_, since contentLayout_ may already name the new layout.
    if (Layout* layout = followed_.Get()) {
        layout->contentChanged.Remove(layoutListener_);
    }
    followed_.Reset();
    layoutListener_ = 0;
}

bool ScrollArea::CheckLength(float length, const char* field) const {
    if (length >= 0.0f && std::isfinite(length)) {
        return true;
    }
    Log::Error("ScrollArea on '" + gameObject()->name() + "': " + field + " " +
               std::to_string(length) + " must be finite and not negative; kept the old one");
    return false;
}

float ScrollArea::RestOffset(float offset) const {
    // With restWithinRange off a goal may lie past an end, and Glide then leaves the content
    // there.
    return restWithinRange ? std::clamp(offset, 0.0f, MaxOffset()) : offset;
}

}  // namespace engine
