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
    // A plain button: it sinks while held and sounds `pressSound` when pressed. Only the
    // picture sinks (the press is drawn smaller, the touch area keeps its size), so a finger
    // near the edge still clicks. Window buttons that sink by themselves leave it off.
    bool pressFeedback = false;
    static constexpr float PRESSED_SCALE = 0.9f;
    // What a press of a plain button sounds like; set by the game, empty for silence.
    static std::function<void()> pressSound;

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
    void LateUpdate() override;
    void OnPostRender() override;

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

  private:
    friend class TouchRouter;

    void BeginPress(const UITouch& touch);
    void MoveTouch(Vec2 position);
    void EndPress(bool canceled, bool click);
    void DropPress();

    UITouch touch_;
    bool pressed_ = false;
    bool dragged_ = false;
    // The scale the item had before the drawn sink was laid on; set only while it is.
    std::optional<Vec3> unsunkScale_;
};

}  // namespace engine
