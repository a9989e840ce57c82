/*
 * Decides which controls each finger reaches and carries its press through to the lift. Press
 * tests the registered colliders through the cameras and gathers a chain of items, from the one
 * hit outward to its ancestors. The finger then stays bound to those items: moves go to them
 * wherever it travels, and Lift tests again only to tell whether a click happened. Callbacks may
 * disable items or cancel presses midway, so the loops that run them walk separate lists of weak
 * references and check each item again before using it.
 */
#include "engine/ui/TouchRouter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Gestures.h"
#include "engine/render/Camera.h"
#include "engine/ui/TouchCollider.h"
#include "engine/ui/TouchItem.h"

namespace engine {

TouchRouter::TouchRouter() {
    // The gesture service keeps its own list of interface cameras (the level adds its main
    // camera there for the in-level buttons); a point counts as over the interface through
    // those and through this router's.
    Gestures::Current().SetGuiTest([this](Vec2 position, const std::vector<Camera*>& guiCameras) {
        return HitTest(position, guiCameras).has_value();
    });
}

TouchRouter::~TouchRouter() {
    // The installed test captures this router, so it must not outlive it.
    Gestures::Current().SetGuiTest(nullptr);
}

void TouchRouter::AddCamera(Camera& camera) {
    std::erase_if(cameras_, [](const Weak<Camera>& known) { return !known; });
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) {
        cameras_.emplace_back(&camera);
    }
}

void TouchRouter::RemoveCamera(Camera& camera) {
    std::erase_if(cameras_,
                  [&](const Weak<Camera>& known) { return !known || known.Get() == &camera; });
}

std::vector<Camera*> TouchRouter::cameras() const {
    std::vector<Camera*> alive;
    for (const Weak<Camera>& camera : cameras_) {
        if (Camera* found = camera.Get()) {
            alive.push_back(found);
        }
    }
    return alive;
}

// Picks the enabled camera of greatest depth that shows the object's layer; at equal depth the one
// added first wins.
Camera* TouchRouter::CameraFor(const GameObject& object) const {
    Camera* best = nullptr;
    for (Camera* camera : cameras()) {
        if (camera->isActiveAndEnabled() && camera->Shows(object.layer()) &&
            (best == nullptr || camera->depth > best->depth)) {
            best = camera;
        }
    }
    return best;
}

void TouchRouter::Feed(int fingerId, Phase phase, Vec2 screenPosition) {
    Finger& finger = fingers_[fingerId];
    finger.id = fingerId;
    switch (phase) {
        case Phase::Began:
            // A finger that begins again without having ended lost its lift somewhere.
            if (finger.down) {
                // Ends the stale press where the finger was last seen, as canceled, so its items
                // are released without a click before the new press begins.
                Lift(finger, finger.position, true);
            }
            Press(finger, screenPosition);
            break;
        case Phase::Moved:
        case Phase::Stationary:
            if (finger.down) {
                Move(finger, screenPosition);
            } else {
                // Keeps the position current for a finger that is not down, since IsOverGui reads
                // it.
                finger.position = screenPosition;
            }
            break;
        case Phase::Ended:
        case Phase::Canceled:
            if (finger.down) {
                Lift(finger, screenPosition, phase == Phase::Canceled);
            } else {
                finger.position = screenPosition;
            }
            break;
    }
}

void TouchRouter::ScrollWheel(Vec2 screenPosition, float delta) {
    std::optional<Hit> hit = HitTest(screenPosition);
    if (!hit) {
        return;
    }
    for (const Weak<TouchItem>& item : PressChain(*hit->collider)) {
        if (item && item->OnScrollWheel(delta)) {
            return;
        }
    }
}

std::optional<TouchRouter::Hit> TouchRouter::HitTest(Vec2 screenPosition) const {
    return HitTest(screenPosition, {});
}

std::optional<TouchRouter::Hit> TouchRouter::HitTest(
    Vec2 screenPosition, const std::vector<Camera*>& alsoThrough) const {
    std::vector<Camera*> through = cameras();
    for (Camera* camera : alsoThrough) {
        if (camera != nullptr &&
            std::find(through.begin(), through.end(), camera) == through.end()) {
            through.push_back(camera);
        }
    }
    std::optional<Hit> best;
    float bestZ = 0.0f;
    for (Camera* camera : through) {
        if (!camera->isActiveAndEnabled() ||
            !camera->pixelRect().Contains(screenPosition.x, screenPosition.y)) {
            continue;
        }
        Vec2 world = camera->ScreenToWorldPoint(Vec3(screenPosition)).XY();
        for (TouchCollider* collider : colliders_) {
            const GameObject& object = *collider->gameObject();
            if (!camera->Shows(object.layer()) || object.IsBeingDestroyed() ||
                !collider->ContainsWorldPoint(world) || ClippedAway(*collider, world)) {
                continue;
            }
            float z = collider->worldZ();
            bool better = !best || z < bestZ;
            // World z decides first, whichever camera sees the box: z 2 beats z 5. At the same z
            // the deeper-numbered camera wins, so depth 10 beats depth 1; within one camera the
            // higher enable serial wins, so a box enabled eighth beats one enabled seventh.
            if (best && z == bestZ) {
                better = camera->depth != best->camera->depth
                             ? camera->depth > best->camera->depth
                             : collider->enableSerial() > best->collider->enableSerial();
            }
            if (better) {
                best = Hit{collider, camera};
                bestZ = z;
            }
        }
    }
    return best;
}

bool TouchRouter::IsOverGui(int fingerId) const {
    auto found = fingers_.find(fingerId);
    return found != fingers_.end() && IsOverGui(found->second.position);
}

// Takes the presses of items inside the owner away from all fingers, while the owner keeps its
// own. Each item leaves the finger's list before EndPress runs, so the later lift does not release
// it a second time.
void TouchRouter::CancelPressesInside(const TouchItem& owner) {
    for (auto& [id, finger] : fingers_) {
        std::vector<Weak<TouchItem>> pressed = finger.pressed;
        for (const Weak<TouchItem>& item : pressed) {
            if (item && item.Get() != &owner && item->pressed() &&
                item->transform()->IsChildOf(*owner.transform())) {
                std::erase(finger.pressed, item);
                item->EndPress(true, false);
            }
        }
    }
}

void TouchRouter::Register(TouchCollider& collider) {
    collider.enableSerial_ = nextSerial_++;
    collider.registeredIndex_ = colliders_.size();
    colliders_.push_back(&collider);
}

void TouchRouter::Unregister(TouchCollider& collider) {
    std::size_t index = collider.registeredIndex_;
    // The index alone proves nothing: it starts at 0 and is left stale after removal, so the slot
    // must also hold this very collider. Otherwise a second Unregister would remove another one.
    if (index >= colliders_.size() || colliders_[index] != &collider) {
        return;
    }
    // Fills the gap with the last collider instead of shifting the rest: removing index 1 of four
    // moves the one at 3 into slot 1 and updates its index. List order therefore says nothing
    // about enabling order, which is why ties use the serial.
    colliders_[index] = colliders_.back();
    colliders_[index]->registeredIndex_ = index;
    colliders_.pop_back();
}

// Drops the press silently: neither OnReleased nor onRelease runs, unlike a canceled EndPress.
void TouchRouter::Forget(TouchItem& item) {
    for (auto& [id, finger] : fingers_) {
        std::erase(finger.pressed, &item);
    }
    item.DropPress();
}

void TouchRouter::Press(Finger& finger, Vec2 position) {
    finger.down = true;
    finger.position = position;
    finger.pressed.clear();
    std::optional<Hit> hit = HitTest(position);
    if (!hit) {
        return;
    }
    UITouch touch;
    touch.fingerId = finger.id;
    touch.position = position;
    touch.pressPosition = position;
    touch.camera = hit->camera;
    // Collect first: a press callback may switch colliders and items on or off.
    std::vector<Weak<TouchItem>> chain = PressChain(*hit->collider);
    for (const Weak<TouchItem>& item : chain) {
        // An item already held by another finger is left to that finger. The item joins the list
        // before BeginPress, so a press callback that disables it lets Forget find and erase it.
        if (item && !item->pressed() && item->isActiveAndEnabled()) {
            finger.pressed.push_back(item);
            item->BeginPress(touch);
        }
    }
}

void TouchRouter::Move(Finger& finger, Vec2 position) {
    // A finger held still is reported every frame; the items hear only real moves.
    if (position == finger.position) {
        return;
    }
    finger.position = position;
    // Iterates over a copy because a drag callback can erase entries from finger.pressed, as
    // CancelPressesInside does when it ends the presses of inner controls.
    std::vector<Weak<TouchItem>> pressed = finger.pressed;
    for (const Weak<TouchItem>& item : pressed) {
        if (item && item->pressed() && item->touch().fingerId == finger.id) {
            item->MoveTouch(position);
        }
    }
}

void TouchRouter::Lift(Finger& finger, Vec2 position, bool canceled) {
    // The last stretch of travel is delivered first, so a quick flick whose only movement arrives
    // with the lift can still pass the slop and lose its click.
    Move(finger, position);
    finger.down = false;
    std::vector<Weak<TouchItem>> over;
    if (!canceled) {
        if (std::optional<Hit> hit = HitTest(position)) {
            over = PressChain(*hit->collider);
        }
    }
    std::vector<Weak<TouchItem>> pressed;
    // Empties the finger's list before any callback runs. An item disabled by an earlier release
    // is no longer pressed by the time its turn comes, and the check below skips it.
    pressed.swap(finger.pressed);
    for (const Weak<TouchItem>& item : pressed) {
        if (item && item->pressed() && item->touch().fingerId == finger.id) {
            // The lift may land on a different collider from the press; it still clicks if this
            // item is in that collider's chain too.
            bool click = !canceled && !item->dragged() &&
                         std::find(over.begin(), over.end(), item) != over.end();
            item->EndPress(canceled, click);
        }
    }
}

std::vector<Weak<TouchItem>> TouchRouter::PressChain(const TouchCollider& collider) const {
    std::vector<Weak<TouchItem>> chain;
    const Transform* at = collider.transform();
    // The collider's own item: on its object or, for a box on a child part, the nearest one
    // above it. An inert item still takes the finger, so nothing behind it reacts.
    for (; at != nullptr && chain.empty(); at = at->parent()) {
        for (TouchItem* item : at->gameObject()->GetComponents<TouchItem>()) {
            chain.emplace_back(item);
        }
    }
    // The first loop has already stepped to the parent of the object where it found items, so none
    // is added twice. For a box on an icon inside a button inside a strip, the button's items come
    // first, then the strip's if it registers presses from children.
    for (; at != nullptr; at = at->parent()) {
        for (TouchItem* item : at->gameObject()->GetComponents<TouchItem>()) {
            if (item->registerPressFromChildren) {
                chain.emplace_back(item);
            }
        }
    }
    return chain;
}

bool TouchRouter::ClippedAway(const TouchCollider& collider, Vec2 world) const {
    // Starts at the parent, so an item's window never clips colliders on its own object. One
    // enabled ancestor that hides the point is enough, which makes nested windows clip together.
    for (const Transform* at = collider.transform()->parent(); at != nullptr; at = at->parent()) {
        for (TouchItem* item : at->gameObject()->GetComponents<TouchItem>()) {
            if (item->isActiveAndEnabled() && !item->ShowsChildrenAt(world)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace engine
