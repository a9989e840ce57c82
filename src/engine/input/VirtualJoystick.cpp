/*
 * Turns touches and steering input into one stick value per frame, and draws the stick to match.
 * Update follows the finger kept in finger_, or looks for a new one, or falls back to Input's
 * steering; it then passes the offset through the dead zone to Report, which tells Input and the
 * listeners. LateUpdate places the pictures made in Awake from the same finger_, grabbedAt_ and
 * knobOffset_, so it draws the state that Update has settled. Offsets stay in pixels until Update
 * divides them by RadiusPixels.
 */
#include "engine/input/VirtualJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// Shortens a vector without turning it: (30, 40) with length 25 measures 50, so it is halved to
// (15, 20). A zero vector fails the comparison and never reaches the division.
Vec2 ClampLength(Vec2 value, float length) {
    float current = value.Length();
    return current > length ? value * (length / current) : value;
}

}  // namespace

ListenerToken VirtualJoystick::AddMoveListener(MoveListener listener) {
    // Both listener lists draw from this one counter, so a token belongs to one list only and
    // RemoveListener can try them in turn. It starts at 1, which leaves 0 to mean no listener.
    ListenerToken token = nextToken_++;
    moveListeners_.Add(token, std::move(listener));
    return token;
}

ListenerToken VirtualJoystick::AddMoveEndListener(MoveEndListener listener) {
    ListenerToken token = nextToken_++;
    moveEndListeners_.Add(token, std::move(listener));
    return token;
}

void VirtualJoystick::RemoveListener(ListenerToken token) {
    if (token != 0 && !moveListeners_.Remove(token)) {
        moveEndListeners_.Remove(token);
    }
}

float VirtualJoystick::RadiusPixels() const {
    // At least one pixel, because Update divides by it. The default radius of 0.09 on a game area
    // 1000 pixels high gives 90.
    return std::max(1.0f, radius * static_cast<float>(Screen::height()));
}

Vec2 VirtualJoystick::RestPixels() const {
    return {restPosition.x * static_cast<float>(Screen::width()),
            restPosition.y * static_cast<float>(Screen::height())};
}

Vec2 VirtualJoystick::basePosition() const {
    return isHeld() ? grabbedAt_ : RestPixels();
}

Vec2 VirtualJoystick::knobPosition() const {
    return basePosition() + knobOffset_;
}

SpriteRenderer& VirtualJoystick::MakePicture(std::string_view name, std::string_view art,
                                             int order) {
    Transform* child = transform()->Find(name);
    GameObject* object =
        child != nullptr ? child->gameObject() : GameObject::Create(std::string(name), transform());
    auto* picture = object->GetComponent<SpriteRenderer>();
    // Art and order are set only on a renderer added here, so a child that already has one keeps
    // its own look.
    if (picture == nullptr) {
        picture = &object->AddComponent<SpriteRenderer>();
        picture->SetSprite(std::string(art));
        picture->sortingOrder = order;
    }
    return *picture;
}

void VirtualJoystick::Awake() {
    base_ = &MakePicture("Base", BASE_ART, 0);
    knob_ = &MakePicture("Knob", KNOB_ART, 1);
    ShowPictures(false);
}

void VirtualJoystick::OnEnable() {
    ShowPictures(true);
}

void VirtualJoystick::OnDisable() {
    // The finger is dropped before Report, so a move-end listener that asks isHeld gets false.
    finger_ = -1;
    knobOffset_ = {};
    Report({});
    ShowPictures(false);
}

void VirtualJoystick::ShowPictures(bool visible) {
    for (const Weak<SpriteRenderer>& picture : {base_, knob_}) {
        if (SpriteRenderer* alive = picture.Get()) {
            alive->SetEnabled(visible);
        }
    }
}

void VirtualJoystick::TryGrab() {
    const Gestures& gestures = Gestures::Current();
    auto width = static_cast<float>(Screen::width());
    auto height = static_cast<float>(Screen::height());
    // The zone's fractions become pixels here: the default zone on a 1000 by 500 area is 450 wide
    // and 350 high.
    PixelRect area{zone.x * width, zone.y * height, zone.width * width, zone.height * height};
    for (const Touch& touch : Input::touches()) {
        // Only a finger that lands in the zone grabs: one sliding in from elsewhere is busy.
        if (touch.phase != TouchPhase::Began || touch.source == TouchSource::Button ||
            !area.Contains(touch.position.x, touch.position.y) ||
            gestures.IsOverGui(touch.position)) {
            continue;
        }
        finger_ = touch.fingerId;
        // A floating base starts under the finger with no offset; a fixed one keeps its place, so
        // the knob moves towards the finger at once.
        grabbedAt_ = floating ? touch.position : RestPixels();
        return;
    }
}

Vec2 VirtualJoystick::HeldOffset() {
    const Touch* touch = Input::FindTouch(finger_);
    if (touch == nullptr || !touch->IsDown()) {
        // Clearing finger_ is how Update learns that the finger has gone.
        finger_ = -1;
        return {};
    }
    return ClampLength(touch->position - grabbedAt_, RadiusPixels());
}

Vec2 VirtualJoystick::ApplyDeadZone(Vec2 raw) const {
    float length = raw.Length();
    // The cap of 0.99 keeps 1 - dead above zero for the division below.
    float dead = std::clamp(deadZone, 0.0f, 0.99f);
    if (length <= dead) {
        return {};
    }
    // Keeps the direction and stretches the rest of the range to 0..1: with a dead zone of 0.12, a
    // length of 0.56 becomes 0.44 / 0.88 = 0.5.
    return raw * ((length - dead) / (1.0f - dead) / length);
}

void VirtualJoystick::Update() {
    if (isHeld()) {
        knobOffset_ = HeldOffset();
    }
    // Tested again rather than with else, since HeldOffset may just have let go; a new finger or
    // the steering then takes over in the same frame.
    if (!isHeld()) {
        TryGrab();
        knobOffset_ = isHeld() ? HeldOffset() : Input::GetSteering() * RadiusPixels();
    }
    // Steering has not been through HeldOffset's clamp, so the length is limited to 1 here for
    // both sources.
    Report(ApplyDeadZone(ClampLength(knobOffset_ / RadiusPixels(), 1.0f)));
}

// The new value is stored and handed to Input before the listeners run, so they can read it from
// either. moving_ remembers the last state, which makes the end listeners fire only on the step
// back to zero.
void VirtualJoystick::Report(Vec2 value) {
    value_ = value;
    Input::Current().SetJoystickValue(value);
    if (value != Vec2{}) {
        moving_ = true;
        moveListeners_.Invoke(value);
    } else if (moving_) {
        moving_ = false;
        moveEndListeners_.Invoke();
    }
}

void VirtualJoystick::Place(SpriteRenderer& picture, const Camera& view, Vec2 pixels,
                            float diameter) const {
    float pixelsPerUnit = view.View().pixelsPerUnit;
    Vec3 world = view.ScreenToWorldPoint({pixels.x, pixels.y, 0.0f});
    picture.transform()->SetPosition({world.x, world.y, transform()->position().z});
    Vec3 scale = picture.transform()->lossyScale();
    // Divides out the picture's world scale, so a scaled parent does not change its size on
    // screen: 4 units under a scale of 2 need a size of 2. The sign is dropped for mirrored
    // parents, and a scale near zero is ignored.
    auto unscaled = [](float length, float by) {
        return std::fabs(by) > 1e-6f ? length / std::fabs(by) : length;
    };
    picture.size = {unscaled(diameter / pixelsPerUnit, scale.x),
                    unscaled(diameter / pixelsPerUnit, scale.y)};
    // Keys and gamepad light the stick up too, through moving_, although no finger holds it.
    picture.color = Color::White().WithAlpha(isHeld() || moving_ ? activeAlpha : idleAlpha);
    picture.gameObject()->SetLayer(gameObject()->layer());
}

void VirtualJoystick::LateUpdate() {
    Camera* view = camera ? camera.Get() : Camera::main();
    SpriteRenderer* base = base_.Get();
    SpriteRenderer* knob = knob_.Get();
    // Without a camera, or once a picture has been destroyed, the stick is not drawn but Update
    // still reports values.
    if (view == nullptr || base == nullptr || knob == nullptr) {
        return;
    }
    float travel = RadiusPixels();
    Place(*base, *view, basePosition(), travel * BASE_SIZE_PER_RADIUS);
    Place(*knob, *view, knobPosition(), travel * KNOB_SIZE_PER_RADIUS);
}

}  // namespace engine
