/*
 * Runs a shark's pass over the stage on top of Danger. ToRespPosition sets the mouth's layer and
 * the facing and has to come first, since the warning reads the shark's height; ToFinishPosition
 * shows the sign and hands over to Danger only after the wait; OnFinish takes the mouth out of
 * play. In between, eat events kill fish and remove bombs. Stun, root and freeze all write the
 * same go flag and mouth switches, so the latest call decides.
 */
#include "level/Shark.h"

#include "content/LayerTable.h"
#include "core/GameEvents.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "level/Bomb.h"
#include "level/Fish.h"
#include "level/Mouth.h"
#include "level/TypeDefinition.h"

namespace gillwick {
namespace {

using ObjectTypes = TypeDefinition::ObjectTypes;

constexpr std::string_view KILLER_NAME = "Shark";

}  // namespace

Shark::~Shark() = default;

void Shark::Start() {
    if (animator == nullptr) {
        animator = GetComponent<engine::Animator>();
    }
    if (alertGO == nullptr) {
        alertGO = engine::GameObject::Find("AlertGO");
    }
}

void Shark::OnEnable() {
    // Paired with the removal in OnDisable, so a disabled shark is not called for eat events.
    engine::Events::Add(GameEvents::ON_SHARK_EAT, this, &Shark::OnSharkEat);
}

void Shark::OnDisable() {
    engine::Events::Remove(GameEvents::ON_SHARK_EAT, this, &Shark::OnSharkEat);
}

void Shark::ToRespPosition(const engine::Vec3& position) {
    Danger::ToRespPosition(position);
    if (mouthCollider != nullptr) {
        mouthCollider->SetLayer(content::LayerTable::SHARK_MOUTH);
    }
    // The pictures face right; a shark that comes in from the right turns about the vertical.
    myTransform->SetRotation(position.x > 0.0f ? engine::Quat::Euler(0.0f, -180.0f, 0.0f)
                                               : engine::Quat::Identity());
}

void Shark::ToFinishPosition(const engine::Vec3& position) {
    StartRoutine(Warning(position));
}

engine::Routine Shark::Warning(engine::Vec3 target) {
    engine::Transform* sign = alertGO != nullptr && alertGO->transform().childCount() > 0
                                  ? alertGO->transform().GetChild(0)
                                  : nullptr;
    // A missing sign costs only the warning itself; the wait and the swim still follow.
    if (sign == nullptr) {
        engine::Log::ErrorOnce("Shark '" + gameObject()->name() +
                               "': no 'AlertGO' with the warning sign as its first child, so "
                               "sharks come without warning");
    } else {
        // The sign stands just inside the edge of the stage the shark comes from.
        const float a = FirstRendererBounds(*sign->gameObject()).Size().x;
        const float b = FirstRendererBounds(*gameObject()).Size().x / 2.0f;
        // The target is on the far side, so its negated x stands for the side of the start. With a
        // shark 4 wide and a sign 1 wide, a target x of -10 puts the sign at 10 - 2 - 1 = 7, and a
        // target x of 10 at -7.
        const float x = target.x < 0.0f ? -target.x - b - a : -target.x + b + a;
        sign->SetPosition({x, myTransform->position().y, sign->position().z});
    }
    co_await engine::Seconds{WARNING_TIME};
    // Back at AlertGO's own place the sign no longer marks an edge, and the swim begins.
    if (sign != nullptr && alertGO != nullptr) {
        sign->SetPosition(alertGO->transform().position());
    }
    Danger::ToFinishPosition(target);
}

void Shark::Update() {
    Danger::Update();
    if (animator == nullptr) {
        return;
    }
    currentAnim = animator->GetCurrentState(ACTION_LAYER);
    // Once the eat state is playing the flag has done its work; left set, it could start the bite
    // again.
    if (currentAnim == eatId) {
        animator->SetBool(EAT_PARAMETER, false);
    }
}

void Shark::OnSharkEat(engine::Collider2D* other) {
    if (!isActive || other == nullptr) {
        return;
    }
    engine::GameObject* touched = other->gameObject();
    const auto* tag = touched->GetComponent<TypeDefinition>();
    if (tag == nullptr) {
        return;
    }
    switch (tag->typeOfThisObject) {
        case ObjectTypes::Enemy:
        case ObjectTypes::MainFish:
        case ObjectTypes::EnemyWithDebuff: {
            Fish* fish = touched->GetComponent<Fish>();
            if (fish == nullptr || !fish->canEat) {
                return;
            }
            // currentAnim is the state read in the last Update. In any state other than offId the
            // fish is still killed, but no new bite animation is asked for.
            if (currentAnim == offId) {
                SetBool(EAT_PARAMETER, true);
            }
            Kill(*fish, KILLER_NAME);
            return;
        }
        case ObjectTypes::Danger:
            // A bitten bomb is gone without going off.
            if (auto* bomb = touched->GetComponent<Bomb>()) {
                bomb->Die();
            }
            return;
        case ObjectTypes::Bonus:
        case ObjectTypes::School:
            return;
    }
}

// The inactive layer lasts until the next ToRespPosition puts the mouth back on its own.
void Shark::OnFinish() {
    Danger::OnFinish();
    SetInactiveLayer();
}

void Shark::SetInactiveLayer() {
    if (mouthCollider != nullptr) {
        mouthCollider->SetLayer(INACTIVE_LAYER);
    }
}

void Shark::SetStun(bool st) {
    if (stun != nullptr) {
        if (st) {
            engine::Transform& effect = *stun->transform();
            engine::Vec3 at = effect.position();
            // The effect goes to the top centre of the body and keeps its own depth; without a
            // body collider it plays where it already is.
            if (bodyCollider != nullptr) {
                const engine::Bounds body = bodyCollider->bounds();
                at = {body.center.x, body.Max().y, at.z};
            }
            effect.SetPosition(at);
            stun->Play();
        } else {
            stun->Stop();
        }
    }
    // A stun is a root with an effect, so ending it also lets the shark move and bite again.
    SetRoot(st);
}

void Shark::SetRoot(bool st) {
    go = !st;
    SetMouthEnabled(!st);
}

void Shark::SetFreeze(bool st) {
    go = !st;
    const std::size_t look = st ? 1 : 0;
    // With a single material, index 1 is past the end: the shark keeps its look, while the rest of
    // the freeze still applies.
    if (objRenderer != nullptr && look < materials.size()) {
        objRenderer->material() = materials[look];
    }
    if (animator != nullptr) {
        animator->speed = st ? 0.0f : 1.0f;
    }
    // Plays when a freeze starts and again when it ends, as st is not asked.
    if (growth != nullptr) {
        growth->Play();
    }
    SetBool(FREEZE_PARAMETER, st);
    SetMouthEnabled(!st);
}

void Shark::SetMouthEnabled(bool enabled) {
    if (mouthCollider == nullptr) {
        return;
    }
    if (auto* mouth = mouthCollider->GetComponent<Mouth>()) {
        mouth->SetEnabled(enabled);
    }
    // Contacts reach disabled behaviours too, so the mouth's collider goes with it.
    if (auto* collider = mouthCollider->GetComponent<engine::Collider2D>()) {
        collider->SetEnabled(enabled);
    }
}

void Shark::SetBool(std::string_view name, bool value) {
    if (animator != nullptr) {
        animator->SetBool(name, value);
    }
}

}  // namespace gillwick
