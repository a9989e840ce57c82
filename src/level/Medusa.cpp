/*
 * Sets a jellyfish's speed each frame from the state its pulse animation is in, and stuns the fish
 * and sharks that touch it for a set time. A contact starts Freeze, which stuns through
 * StunObject, waits, and releases through the same function. Being eaten is a routine of its own
 * that shrinks the armature and ends in OnFinish; ToRespPosition then restores the size and layer
 * for the next appearance.
 */
#include "level/Medusa.h"

#include "content/LayerTable.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "level/Fish.h"
#include "level/FishSchool.h"
#include "level/NemoFish.h"
#include "level/Shark.h"
#include "level/TypeDefinition.h"

namespace gillwick {
namespace {

using ObjectTypes = TypeDefinition::ObjectTypes;

}  // namespace

Medusa::~Medusa() = default;

void Medusa::Awake() {
    Danger::Awake();
    if (armature == nullptr) {
        armature = transform();
    }
    if (animator == nullptr) {
        animator = GetComponent<engine::Animator>();
    }
}

void Medusa::Start() {
    defaultScale = armature->localScale();
}

void Medusa::ToRespPosition(const engine::Vec3& position) {
    // Die leaves the armature shrunk to about dieScale, so a reused jellyfish needs the scale that
    // Start recorded.
    armature->SetLocalScale(defaultScale);
    Danger::ToRespPosition(position);
    gameObject()->SetLayer(content::LayerTable::DANGER);
}

void Medusa::Update() {
    const float base = baseSpeed;
    const std::string& state =
        animator != nullptr ? animator->GetCurrentState(PULSE_LAYER) : std::string();
    if (state == SPEED_STATE) {
        speed = PULSE_FACTOR * base;
        // Set again on every frame of the push and cleared by the first waiting frame, so each
        // pulse records one start time and blows one puff.
        startedTime = true;
    } else if (state == WAIT_STATE) {
        if (startedTime) {
            startTime = engine::Time::time();
            startedTime = false;
            StartRoutine(PlayBubbles());
        }
        // With a baseSpeed of 2 the coast starts at 3, passes 2 after 0.65 seconds and is down to
        // 1 after 1.3.
        speed = engine::Mathf::SmoothStep(WAIT_FROM * base, WAIT_TO * base,
                                          (engine::Time::time() - startTime) / WAIT_EASE);
    } else {
        // Without an animator, or in another state, it drifts at the speed a coast ends on.
        speed = WAIT_TO * base;
    }
    Danger::Update();
}

engine::Routine Medusa::PlayBubbles() {
    if (bubbles == nullptr) {
        co_return;
    }
    // The puff stays where it was blown while the jellyfish rises on.
    engine::Transform& puff = *bubbles->transform();
    puff.SetParent(nullptr);
    bubbles->Play();
    co_await engine::Seconds{bubbles->duration};
    bubbles->Stop();
    // The jellyfish has moved on during the wait, so the puff is brought back to it for the next
    // pulse.
    puff.SetParent(myTransform);
    puff.SetPosition(myTransform->position());
}

void Medusa::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!isActive || other.gameObject()->GetComponent<TypeDefinition>() == nullptr) {
        return;
    }
    StartRoutine(Freeze(other.gameObject()));
}

// Held weakly because the stunned object may be destroyed during the wait; StunObject then gets
// null and returns false.
engine::Routine Medusa::Freeze(engine::Weak<engine::GameObject> other) {
    if (!StunObject(other.Get(), true)) {
        co_return;
    }
    co_await engine::Seconds{freezeTime};
    StunObject(other.Get(), false);
}

bool Medusa::StunObject(engine::GameObject* other, bool st) {
    const auto* tag = other != nullptr ? other->GetComponent<TypeDefinition>() : nullptr;
    if (tag == nullptr) {
        return false;
    }
    switch (tag->typeOfThisObject) {
        case ObjectTypes::Enemy:
        case ObjectTypes::MainFish:
        case ObjectTypes::EnemyWithDebuff: {
            Fish* fish = other->GetComponent<Fish>();
            // The Nemo character is at home among jellyfish; a fish that cannot be eaten (a
            // ghost, a dying fish) swims through untouched.
            if (fish == nullptr || dynamic_cast<NemoFish*>(fish) != nullptr || !fish->canEat) {
                return false;
            }
            // A fish swimming in a school passes the stun, and later the release, on to the school
            // above it as a freeze.
            if (fish->inFishSchool) {
                engine::Transform* parent = fish->transform()->parent();
                if (auto* school = parent != nullptr
                                       ? parent->gameObject()->GetComponentInParent<FishSchool>()
                                       : nullptr) {
                    school->SetFreeze(st);
                }
            }
            fish->SetStun(st);
            return true;
        }
        case ObjectTypes::Danger:
            if (auto* shark = other->GetComponent<Shark>()) {
                shark->SetStun(st);
                return true;
            }
            return false;
        case ObjectTypes::Bonus:
        case ObjectTypes::School:
            return false;
    }
    return false;
}

engine::Routine Medusa::Die(engine::GameObject* from) {
    engine::Weak<engine::BoxCollider2D> into;
    if (from != nullptr) {
        into = from->GetComponent<engine::BoxCollider2D>();
    }
    // The missing collider is only reported: the jellyfish still shrinks, but where it is.
    if (!into) {
        engine::Log::ErrorOnce("Medusa '" + gameObject()->name() +
                               "': what eats it has no BoxCollider2D to be swallowed into");
    }
    // From a scale of 1 on each axis the distance to dieScale is about 1.65, which at 7 per second
    // takes roughly a quarter of a second.
    while (engine::Vec3::Distance(armature->localScale(), dieScale) > DIE_SCALE_REACHED) {
        const float dt = engine::Time::deltaTime();
        armature->SetLocalScale(
            engine::Vec3::MoveTowards(armature->localScale(), dieScale, DIE_SHRINK_SPEED * dt));
        if (engine::BoxCollider2D* collider = into.Get()) {
            const engine::Vec3 here = myTransform->position();
            // Read anew each frame so the jellyfish follows a moving mouth; it keeps its own z.
            const engine::Vec3 centre = collider->bounds().center;
            myTransform->SetPosition(engine::Vec3::MoveTowards(here, {centre.x, centre.y, here.z},
                                                               DIE_HOMING_FACTOR * baseSpeed * dt));
        }
        co_await engine::NextFrame{};
    }
    OnFinish();
}

void Medusa::OnFinish() {
    Danger::OnFinish();
    SetInactiveLayer();
}

}  // namespace gillwick
