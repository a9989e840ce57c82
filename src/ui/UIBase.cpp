/*
 * Switches a window's touch colliders off and on again, finds its first focus and slides objects
 * about. SaveCurrentState fills bc with the colliders and boxes with their states;
 * DisableCurrentState works from bc, LoadLastState from boxes. Saving therefore has to come before
 * disabling, or the record would hold the colliders as already off.
 */
#include "ui/UIBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/TouchCollider.h"
#include "engine/ui/TouchItem.h"

namespace gillwick {

UIBase::~UIBase() = default;

void UIBase::Awake() {
    myTransform = transform();
}

engine::TouchItem* UIBase::FirstFocus() {
    auto& focus = engine::Runtime::Current().Service<engine::FocusNavigator>();
    const std::vector<engine::TouchItem*> controls =
        gameObject()->GetComponentsInChildren<engine::TouchItem>();
    // The names form the outer loop, so an earlier name wins even when a control with a later name
    // comes first in the window.
    for (const std::string& name : firstFocus) {
        for (engine::TouchItem* control : controls) {
            if (control->gameObject()->name() == name && focus.CanFocus(*control)) {
                return control;
            }
        }
    }
    return nullptr;
}

void UIBase::CollectColliders() {
    bc.clear();
    for (engine::TouchCollider* collider :
         gameObject()->GetComponentsInChildren<engine::TouchCollider>()) {
        bc.emplace_back(collider);
    }
}

void UIBase::SaveCurrentState() {
    boxes.clear();
    CollectColliders();
    for (const auto& collider : bc) {
        boxes.push_back({collider, collider->enabled()});
    }
}

void UIBase::DisableCurrentState() {
    // An earlier collection is used again as it is, so colliders added to the window since then
    // are not switched off.
    if (bc.empty()) {
        CollectColliders();
    }
    for (const auto& collider : bc) {
        if (collider && collider->enabled()) {
            collider->SetEnabled(false);
        }
    }
    isDisabled = true;
}

void UIBase::LoadLastState() {
    if (boxes.empty()) {
        engine::Log::Warning("boxes is empty, please call SaveCurrentState first");
        return;
    }
    for (const Box& box : boxes) {
        engine::TouchCollider* collider = box.collider.Get();
        if (collider != nullptr && collider->enabled() != box.enabled) {
            collider->SetEnabled(box.enabled);
        }
    }
    isDisabled = false;
}

void UIBase::SetRecordedState(engine::TouchCollider& collider, bool enabled) {
    for (Box& box : boxes) {
        if (box.collider.Get() == &collider) {
            box.enabled = enabled;
            return;
        }
    }
    // A collider that the last save did not find gets a record of its own, so that LoadLastState
    // reaches it too.
    boxes.push_back({&collider, enabled});
}

void UIBase::Move(engine::GameObject* target, engine::Vec3 localPosition) {
    StartRoutine(MoveCor(target, localPosition));
}

engine::Routine UIBase::MoveCor(engine::Weak<engine::GameObject> target,
                                engine::Vec3 localPosition) {
    // The weak reference is tested again after each frame's wait, so the slide ends quietly when
    // the target is destroyed on the way.
    while (target) {
        engine::Transform& moved = target->transform();
        const engine::Vec3 from = moved.localPosition();
        if (engine::Vec3::Distance(from, localPosition) < ARRIVED) {
            co_return;
        }
        const engine::Vec3 to{localPosition.x, localPosition.y, from.z};
        // The step is fixed per frame, whatever the frame's length. At a physics step of 0.02 s, a
        // target 2 units away along x has 1.2, then 0.4, then 0 left.
        moved.SetLocalPosition(
            engine::Vec3::MoveTowards(from, to, STEPS_PER_FRAME * engine::Time::fixedDeltaTime()));
        co_await engine::NextFrame{};
    }
}

}  // namespace gillwick
