#pragma once

#include <functional>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"
#include "engine/ui/UITouch.h"

namespace engine {

class Camera;

// A control that fingers press, release and click through the touch colliders on its object
// (or on children without an item of their own). A click is a press and a lift over the same
// item by a finger that never travelled farther than `clickSlop` from where it pressed; a
// longer drag cancels the click even when the finger comes back. While disabled the item is
// inert, yet its colliders still cover what lies behind them. Subclasses react through the
// OnPressed... hooks, which run before the callbacks; a subclass that overrides OnDisable must call
// this one.
class TouchItem : public Behaviour {
  public:
    std::function<void(TouchItem&)> onPress;
    std::function<void(TouchItem&)> onRelease;
    std::function<void(TouchItem&)> onClick;

    // Also pressed by fingers that press a child item, and released with them (a scroll area
    // behind its cards).
    bool registerPressFromChildren = false;
    // How far a finger may travel and still click, as a share of the game area's height, so a
    // tap tolerates the same shake on any window size.
    float clickSlop = 0.03f;
    // Whether the keyboard and gamepad focus may rest on this item. A scroll area is the
    // ground its controls lie on, not a control; an item that covers nearly the whole game
    // area without a focus box is taken for a catcher of stray taps and skipped as well.
    bool focusable = true;
    // Where the control lies for the focus (and where its ring goes), in the object's local
    // space; empty: its touch boxes. A tap area over the whole screen names its sign here.
    struct FocusBox {
        Vec2 center;
        Vec2 size;
    };
    std::optional<FocusBox> focusBox;

    bool pressed() const { return pressed_; }
    // The finger holding the item, or the last one that did.
    const UITouch& touch() const { return touch_; }
    // The current press has travelled past the click slop.
    bool dragged() const { return dragged_; }

    // The interface camera the touch came through (or the router's camera for this object),
    // null when none shows it.
    Camera* TouchCamera(const UITouch& touch) const;
    // Where the touch lies in this object's local space, on the object's own plane; empty
    // when no interface camera shows the object.
    std::optional<Vec3> TouchLocalPoint(const UITouch& touch) const;

    void OnDisable() override;

  protected:
    virtual void OnPressed(const UITouch& /*touch*/) {}
    virtual void OnDragged(const UITouch& /*touch*/) {}
    virtual void OnReleased(const UITouch& /*touch*/) {}
    virtual void OnClicked() {}
    // A notch of the scroll wheel over this item (positive: away from the player). Returns
    // whether the item used it; unused turns go on to the items it sits in.
    virtual bool OnScrollWheel(float /*delta*/) { return false; }
    // Whether fingers at this world point may reach the controls inside this item; a scroll
    // area hides the cards scrolled out of its window.
    virtual bool ShowsChildrenAt(Vec2 /*world*/) const { return true; }
    // Whether this item moves the controls inside it into view (a scroll area), so that the
    // focus may go to those lying outside its window now.
    virtual bool ScrollsChildren() const { return false; }
    // The focus came to a control inside this item, covering the world box min..max: a scroll
    // area brings it into view.
    virtual void KeepInView(const TouchItem& /*control*/, Vec2 /*worldMin*/, Vec2 /*worldMax*/) {}
    // The player asked the focus to go on in this world direction from a control inside the
    // item. Empty leaves the choice to the nearest control that way; a snapping strip instead
    // moves on to its next item, as a swipe would, and answers the control to focus there
    // (null: none there, the focus finds the nearest one).
    virtual std::optional<TouchItem*> StepFocus(const TouchItem& /*from*/, Vec2 /*direction*/) {
        return std::nullopt;
    }

  private:
    friend class TouchRouter;
    friend class FocusNavigator;

    void BeginPress(const UITouch& touch);
    void MoveTouch(Vec2 position);
    void EndPress(bool canceled, bool click);
    void DropPress();

    UITouch touch_;
    bool pressed_ = false;
    bool dragged_ = false;
};

}  // namespace engine
