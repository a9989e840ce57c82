#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Weak.h"
#include "engine/math/Vec2.h"

namespace engine {

class Camera;
class GameObject;
class TouchCollider;
class TouchItem;

// Delivers fingers to interface controls (an engine service). The input layer feeds it every
// finger's phase and position each frame. A new finger goes to the nearest enabled touch
// collider under it as seen through the registered interface cameras: a camera sees only the
// colliders on layers of its culling mask and only inside its viewport; the smallest world z
// wins, then the camera of higher depth, then the collider enabled last. The item of that
// collider, and the items around it that take presses from their children, stay pressed by
// the finger until it lifts or is cancelled, whatever it moves over.
// Made, it becomes the gesture service's test of whether a point lies over the interface.
class TouchRouter {
  public:
    enum class Phase { Began, Moved, Stationary, Ended, Canceled };

    struct Hit {
        TouchCollider* collider = nullptr;
        Camera* camera = nullptr;
    };

    TouchRouter();
    ~TouchRouter();
    TouchRouter(const TouchRouter&) = delete;
    TouchRouter& operator=(const TouchRouter&) = delete;

    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    // The registered cameras that still exist, in the order they were added.
    std::vector<Camera*> cameras() const;
    // The enabled interface camera of highest depth that shows this object's layer.
    Camera* CameraFor(const GameObject& object) const;

    // Positions are pixels of the game area, origin bottom left.
    void Feed(int fingerId, Phase phase, Vec2 screenPosition);
    // A notch of the scroll wheel with the pointer at this position.
    void ScrollWheel(Vec2 screenPosition, float delta);

    std::optional<Hit> HitTest(Vec2 screenPosition) const;
    // Through these cameras as well as the registered ones.
    std::optional<Hit> HitTest(Vec2 screenPosition, const std::vector<Camera*>& alsoThrough) const;
    // Whether the finger's last known position lies over an interface control, the question
    // gestures ask before they steer the game. Fingers never seen are not over one.
    bool IsOverGui(int fingerId) const;
    bool IsOverGui(Vec2 screenPosition) const { return HitTest(screenPosition).has_value(); }

    // Ends, without a click, the presses held by the items inside owner (not owner's own): a
    // swipe that starts over a card must not tap it.
    void CancelPressesInside(const TouchItem& owner);

    // The enabled touch colliders on active objects, in no particular order.
    const std::vector<TouchCollider*>& colliders() const { return colliders_; }

    // Called by touch colliders as they are enabled and disabled.
    void Register(TouchCollider& collider);
    void Unregister(TouchCollider& collider);
    // Called by an item that stops being live while pressed: the press just ends, silently.
    void Forget(TouchItem& item);

  private:
    struct Finger {
        int id = -1;
        bool down = false;
        Vec2 position;
        std::vector<Weak<TouchItem>> pressed;
    };

    void Press(Finger& finger, Vec2 position);
    void Move(Finger& finger, Vec2 position);
    void Lift(Finger& finger, Vec2 position, bool canceled);
    // The item a hit collider belongs to (when it is live), then the items around it that take
    // their children's presses, innermost first.
    std::vector<Weak<TouchItem>> PressChain(const TouchCollider& collider) const;
    // Whether an item around the collider hides it at this point (cards outside a scroll
    // area's window).
    bool ClippedAway(const TouchCollider& collider, Vec2 world) const;

    std::vector<Weak<Camera>> cameras_;
    std::vector<TouchCollider*> colliders_;
    std::map<int, Finger> fingers_;
    std::uint64_t nextSerial_ = 1;
};

}  // namespace engine
