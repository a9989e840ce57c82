/*
 * Measures how far the fish strays from its starting point and ends the lesson once the running
 * total is large enough. Start records the fish, the start point and the stick, and Update then
 * compares each frame's distance with the previous one to switch the hints and add to the total.
 * Without a fish, Update does nothing and the lesson stays open.
 */
#include "ui/MovePart.h"

#include "core/App.h"
#include "engine/core/GameObject.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/render/SpriteRenderer.h"
#include "level/GameController.h"
#include "level/MainFish.h"
#include "ui/Localize.h"

namespace gillwick {
namespace {

constexpr std::string_view JOYSTICK = "joystick";
constexpr std::string_view STICK_BASE = "Base";
constexpr std::string_view STICK_TIP = "hint_move";
constexpr std::string_view TILT_TIP = "hint_tilt";

}  // namespace

MovePart::~MovePart() = default;

void MovePart::Start() {
    GameController* level = Level();
    mainFish = level != nullptr ? level->mainFish : nullptr;
    if (mainFish) {
        startPos = mainFish->transform()->position();
    }
    // The stick shows only in the stick scheme; the tilt scheme has nothing to point at.
    engine::GameObject* stick = engine::GameObject::Find(JOYSTICK);
    joy = stick != nullptr ? stick->GetComponent<engine::VirtualJoystick>() : nullptr;
    if (joySprite != nullptr) {
        if (auto* words = joySprite->GetComponentInChildren<Localize>(true)) {
            words->SetTerm(App::isTilt ? TILT_TIP : STICK_TIP);
        }
    }
    ShowHint(true);
}

void MovePart::Update() {
    if (!enableDis || !mainFish) {
        return;
    }
    // This is the distance from startPos, not the step since the last frame: frames at 10, 11 and
    // 12 units add 33. A frame with an unchanged distance adds nothing and counts as keeping
    // still.
    distance = engine::Vec3::Distance(mainFish->transform()->position(), startPos);
    if (distance == lastDistance) {
        ShowHint(true);
    } else {
        ShowHint(false);
        sumDistance += distance;
    }
    lastDistance = distance;
    if (sumDistance > DISTANCE_TO_SWIM) {
        enableDis = false;
        Complete();
    }
}

void MovePart::DeleteAll() {
    ShowHint(false);
}

void MovePart::ShowHint(bool shown) {
    PartBase::ShowHint(joySprite, shown);
    if (arrow != nullptr) {
        // The arrow needs a stick to point at, so it stays hidden without one. SetActive comes
        // first because PlaceArrow skips an inactive arrow.
        arrow->SetActive(shown && joy);
        PlaceArrow();
    }
}

void MovePart::PlaceArrow() {
    engine::Transform* base = joy ? joy->transform()->Find(STICK_BASE) : nullptr;
    auto* picture =
        base != nullptr ? base->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (picture == nullptr || !arrow->activeSelf()) {
        return;
    }
    // Up and to the right of the ring, pointing down at it, so that it covers neither the
    // stick nor the thumb on it.
    engine::Vec3 ring = picture->bounds().extents;
    // With extents of 2 by 2 the arrow lands 1.9 to the right of the base and 1.9 above it; its
    // own z is kept.
    engine::Vec3 at = base->position() + engine::Vec3{ring.x * 0.95f, ring.y * 0.95f, 0.0f};
    arrow->transform().SetPosition({at.x, at.y, arrow->transform().position().z});
}

}  // namespace gillwick
