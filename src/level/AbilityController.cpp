/*
 * Runs a suction field that is laid on the player's mouth, pulls in what it touches and reports it
 * as touched by the mouth. Use starts it by enabling the collider, moving this object under the
 * mouth and starting the charge bar's Drain; Stop switches the field off and starts Refill. In
 * between, the trigger callbacks feed Suck, which finds the mouth as this object's parent. Use
 * checks only that there is a bar and a mouth; the opening wait and the full charge are answered
 * by CanUse alone.
 */
#include "level/AbilityController.h"

#include <algorithm>
#include <string>

#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "level/Ability.h"
#include "level/GameController.h"
#include "level/MainFish.h"
#include "level/Mouth.h"
#include "level/SuctionShrink.h"

namespace gillwick {

AbilityController::~AbilityController() = default;

void AbilityController::Start() {
    col = GetComponent<engine::Collider2D>();
    if (col == nullptr) {
        engine::Log::Error("AbilityController '" + gameObject()->name() +
                           "': no collider for the suction field");
    } else {
        col->SetEnabled(false);
    }
    StartRoutine(Unblock());
}

engine::Routine AbilityController::Unblock() {
    co_await engine::Seconds{BLOCK_TIME};
    canUse = true;
}

// The charge must be exactly 1: a bar refilled to 0.99 still refuses.
bool AbilityController::CanUse() const {
    const Ability* bar = ability.Get();
    return canUse && bar != nullptr && bar->Charge() == 1.0f;
}

bool AbilityController::InUse() const {
    const Ability* bar = ability.Get();
    return bar != nullptr && bar->inUse;
}

void AbilityController::Use() {
    Ability* bar = ability.Get();
    if (bar == nullptr) {
        engine::Log::ErrorOnce("AbilityController '" + gameObject()->name() +
                               "': no charge bar has introduced itself");
        return;
    }
    // Looked up before anything changes, so a missing mouth leaves the ability fully off.
    engine::Collider2D* mouth = MouthCollider();
    if (mouth == nullptr) {
        return;
    }
    // Set before Drain starts, because its loop runs only while inUse holds.
    bar->inUse = true;
    // Contacts remembered from an earlier use must not keep an object from being reported again.
    captured.clear();
    if (col != nullptr) {
        col->SetEnabled(true);
    }
    SetEmission(true);
    // The field rides on the mouth for as long as it is held.
    engine::Transform& own = *transform();
    own.SetPosition(mouth->bounds().center);
    own.SetRotation(mouth->transform()->rotation());
    own.SetParent(mouth->transform(), true);
    bar->StartRoutine(bar->Drain());
    ++abilityCount;
}

void AbilityController::Stop() {
    if (col != nullptr) {
        col->SetEnabled(false);
    }
    SetEmission(false);
    if (effectGO != nullptr) {
        engine::Transform& own = *transform();
        own.SetParent(&effectGO->transform(), true);
        own.SetPosition(effectGO->transform().position());
    }
    if (Ability* bar = ability.Get()) {
        // Cleared before Refill starts: Refill runs only while inUse is false, and a Drain still
        // running ends on the same flag.
        bar->inUse = false;
        bar->StartRoutine(bar->Refill());
    }
}

void AbilityController::OnTriggerEnter2D(engine::Collider2D& other) {
    Suck(other);
}

void AbilityController::OnTriggerStay2D(engine::Collider2D& other) {
    Suck(other);
}

void AbilityController::OnTriggerExit2D(engine::Collider2D& other) {
    const engine::GameObject* left = other.gameObject();
    // Entries whose object no longer exists go too. The object that left can be reported again if
    // it comes back.
    std::erase_if(captured, [left](const engine::Weak<engine::GameObject>& object) {
        return !object || object.Get() == left;
    });
}

void AbilityController::Suck(engine::Collider2D& other) {
    const engine::Transform* mouth = transform()->parent();
    if (col == nullptr || !col->enabled() || mouth == nullptr) {
        return;
    }
    engine::GameObject* object = other.gameObject();
    engine::Transform& drawn = object->transform();
    const engine::Vec3 at = drawn.position();
    const engine::Vec3 mouthAt = mouth->position();
    // Depth is drawing order only: the pull and the distance are measured in the plane.
    const engine::Vec3 target{mouthAt.x, mouthAt.y, at.z};
    // At 6 units per second a frame of 0.02 s pulls by 0.12: an object 1.1 away ends 0.98 away and
    // is captured in the same call, since the distance is taken after the move.
    const engine::Vec3 moved =
        engine::Vec3::MoveTowards(at, target, SUCTION_SPEED * engine::Time::deltaTime());
    drawn.SetPosition(moved);
    const float distance = engine::Vec3::Distance(moved, target);
    if (shrink != nullptr) {
        if (Fish* fish = object->GetComponent<Fish>()) {
            shrink->Pulled(*fish, distance);
        }
    }
    if (distance >= CAPTURE_DISTANCE) {
        return;
    }
    bool known = std::any_of(captured.begin(), captured.end(),
                             [object](const auto& seen) { return seen.Get() == object; });
    if (!known) {
        // Noted before the event goes out; later stay callbacks of this contact find it here and
        // raise nothing more.
        captured.emplace_back(object);
        engine::Events::Raise(GameEvents::ON_MAIN_FISH_EAT, object);
    }
}

// The collider is held weakly, so once it is gone the next call looks it up afresh. Null makes Use
// give up.
engine::Collider2D* AbilityController::MouthCollider() {
    if (engine::Collider2D* known = mouthCol.Get()) {
        return known;
    }
    const MainFish* fish = gameController != nullptr ? gameController->mainFish : nullptr;
    if (fish == nullptr || fish->mouth == nullptr) {
        engine::Log::ErrorOnce("AbilityController '" + gameObject()->name() +
                               "': no player's fish with a mouth on its gameController");
        return nullptr;
    }
    mouthCol = fish->mouth->GetComponent<engine::Collider2D>();
    if (!mouthCol) {
        engine::Log::ErrorOnce("AbilityController '" + gameObject()->name() +
                               "': the player's mouth has no collider");
    }
    return mouthCol.Get();
}

// Switching off ends emission without stopping the effect, so switching on calls Play only when it
// is not playing already.
void AbilityController::SetEmission(bool on) {
    for (engine::ParticleSystem* effect : particle) {
        if (effect == nullptr) {
            continue;
        }
        effect->emissionEnabled = on;
        if (on && !effect->isPlaying()) {
            effect->Play();
        }
    }
}

}  // namespace gillwick
