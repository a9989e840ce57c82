/*
 * Steers a swimmer leg by leg and switches it between swimming, frozen, stunned and dying. GoTo
 * fixes a leg's speed and goal rotation, and Update works them off each frame: Rotate turns and
 * tilts, AutoMove and the school step follow, and animatorEat watches the eating layer. Freezing,
 * stunning and rooting share the movement flags, the mouth's layer and the animator's pace, so the
 * order of calls inside them matters. Die runs as its own routine beside Update and ends by
 * raising the kill events.
 */
#include "level/Fish.h"

#include <algorithm>
#include <string>

#include "core/GameEvents.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Weak.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "level/Mouth.h"

namespace gillwick {
namespace {

// The authored turning speed reads as a small number; the fish turns 65 times that many
// degrees per second.
constexpr float ROTATE_SPEED_FACTOR = 65.0f;
// Degrees of tilt per world unit between an enemy and its target's height.
constexpr float ENEMY_TILT_PER_UNIT = 3.5f;
// Tilting toward a new target is quick: the leg's speed plus this many degrees per second.
constexpr float TILT_SPEED_BOOST = 85.0f;
// A leg's speed is drawn within one unit of the fish's own speed, and kept inside a band in
// which a fish still looks like it is cruising.
constexpr float LEG_SPEED_SPREAD = 1.0f;
constexpr float MIN_LEG_SPEED = 0.8f;
constexpr float MAX_LEG_SPEED = 1.5f;
// The swim animation runs a little faster than the fish swims.
constexpr float SWIM_ANIMATION_FACTOR = 1.1f;
// A school member's speed toward its place in the formation.
constexpr float MIN_SCHOOL_SPEED = 1.0f;
constexpr float MAX_SCHOOL_SPEED = 2.0f;
// The dying fish shrinks by this much scale per second and swims into the mouth at this many
// times its own speed; it is gone once its scale is this close to the final one.
constexpr float DIE_SHRINK_SPEED = 7.0f;
constexpr float DIE_HOMING_FACTOR = 5.0f;
constexpr float DIE_SCALE_REACHED = 0.01f;

}  // namespace

Fish::~Fish() = default;

void Fish::ToStartPosition(const engine::Vec3& position) {
    MovableObject::ToStartPosition(position);
    SetStartStates();
}

void Fish::GoTo(const engine::Vec3& position) {
    engine::Transform& own = *transform();
    deltaPosY = own.position().y;
    dLast = own.rotation().z;
    rotateCompleted = false;
    MovableObject::GoTo(position);
    firstGO = true;
    // The same target again changes nothing about the leg already under way.
    if (position == lastCord) {
        return;
    }
    // speed still holds the previous value here, as the new leg's speed is drawn further down: 1.2
    // gives a tilt rate of 86.2 degrees per second.
    rotateSpeedUPNew = speed + TILT_SPEED_BOOST;
    engine::Vec3 here = own.position();
    // With the enemy factor of 3.5, a target 4 units higher tilts the body by 14 degrees and one 4
    // units lower by -14.
    withBodyUp = {0.0f, 0.0f, rotateUpModif * (position.y - here.y)};
    if (position.y > here.y) {
        rotateUp = true;
        rotateDown = false;
    } else if (position.y < here.y) {
        rotateUp = false;
        rotateDown = true;
    }
    if (position.x < here.x && !inLeft) {
        newRotation = engine::Quat::Euler(leftRot + withBodyUp);
        inRight = false;
        rotateLeft = true;
    } else if (position.x > here.x && !inRight) {
        newRotation = engine::Quat::Euler(rightRot + withBodyUp);
        inLeft = false;
        rotateRight = true;
    }
    // A baseSpeed of 1.2 draws from 0.2 to 2.2, clamped to 0.8 to 1.5; from a baseSpeed of 2.5
    // upward the result is always 1.5. A slowSpeed in force replaces it unclamped.
    float legSpeed = engine::Mathf::Clamp(
        engine::Random::Range(baseSpeed - LEG_SPEED_SPREAD, baseSpeed + LEG_SPEED_SPREAD),
        MIN_LEG_SPEED, MAX_LEG_SPEED);
    speed = slowSpeed != 0.0f ? slowSpeed : legSpeed;
    lastCord = position;
    // While waiting, the animation keeps the pace set by Wait; Resume applies the pace of the new
    // speed.
    if (!waited) {
        SetSwimAnimSpeed(position);
    }
    // Covers a fish that already faces its target: no turn began above, yet the goal rotation
    // needs the new leg's tilt.
    if (inLeft) {
        newRotation = engine::Quat::Euler(leftRot + withBodyUp);
    } else if (inRight) {
        newRotation = engine::Quat::Euler(rightRot + withBodyUp);
    }
}

void Fish::Awake() {
    MovableObject::Awake();
    if (armature == nullptr) {
        armature = transform();
    }
}

void Fish::Start() {
    defaultScale = armature->localScale();
    defaultAnimator = animator;
    SetValues();
}

void Fish::Update() {
    Rotate();
    // A leg begun while waiting keeps firstGO set, so its bubbles start only once the wait is
    // over.
    if (go && !waited && firstGO) {
        firstGO = false;
        StartRoutine(PlayBubblesRotation());
    }
    AutoMove();
    if (fishSchoolGo) {
        engine::Transform& own = *transform();
        own.SetLocalPosition(engine::Vec3::MoveTowards(own.localPosition(), schoolPos,
                                                       speed * engine::Time::deltaTime()));
    }
    animatorEat();
}

void Fish::Stop() {
    MovableObject::Stop();
    StopAllAnimations();
    engine::Transform& own = *transform();
    deltaPosY = own.position().y;
    dLast = 0.0f;
    inRight = false;
    inLeft = false;
    dying = false;
    fishSchoolGo = false;
    rotateLeft = false;
    rotateRight = false;
    rotateUp = false;
    rotateDown = false;
    own.SetRotation(engine::Quat::Identity());
    armature->SetLocalScale(defaultScale);
    SetMouthInactive();
    // Undone piece by piece instead of through SetFreeze(false), which would also activate the
    // mouth and could set the stopped fish moving again.
    if (freezed) {
        freezed = false;
        SetNormalMaterial();
    }
    // The stunned flag stays: the jellyfish that stunned the fish will lift it.
    if (stunned && stun != nullptr) {
        stun->Stop();
    }
}

void Fish::Wait() {
    MovableObject::Wait();
    SetSwimDefaultSpeed();
}

void Fish::Resume() {
    MovableObject::Resume();
    SetSwimAnimSpeed(newPosition);
}

void Fish::SetValues() {
    rotateSpeedUPNew = speed;
    // Multiplies in place, so a second call would scale the speed again; one call turns the
    // default 10 into 650 degrees per second.
    rotateSpeed *= ROTATE_SPEED_FACTOR;
    rotateUpModif = ENEMY_TILT_PER_UNIT;
}

// currentAnim is the state animatorEat last read, so a bite starts only from the off state, and a
// call during a bite under way is dropped.
void Fish::Eat() {
    if (go && currentAnim == offId) {
        SetAnimatorBool(EAT_PARAMETER, true);
    }
}

// StopAllAnimations must run before Freeze(0.0f), because it lifts a pace below 1 back to 1 and
// would undo the freeze; SetStun keeps the same order. A call that repeats the present state is
// ignored, so the particles do not play again.
void Fish::SetFreeze(bool st) {
    if (st == freezed) {
        return;
    }
    StopAllAnimations();
    if (st) {
        SetRoot(true);
        freezed = true;
        Freeze(0.0f);
        if (growthParticle != nullptr) {
            growthParticle->Play();
        }
        SetMouthInactive();
        SetFreezeMaterial();
    } else {
        freezed = false;
        if (growthParticle != nullptr) {
            growthParticle->Play();
        }
        Freeze(1.0f);
        SetMouthActive();
        SetNormalMaterial();
        SetRoot(false);
    }
}

void Fish::SetMouthActive() {
    if (mouth != nullptr) {
        mouth->gameObject()->SetLayer(basyMouthLayer);
    }
}

void Fish::SetMouthInactive() {
    if (mouth != nullptr) {
        mouth->gameObject()->SetLayer(INACTIVE_MOUTH_LAYER);
    }
}

void Fish::SetFreezeMaterial() {
    if (objRenderer == nullptr) {
        return;
    }
    if (const engine::Material* frozen = MaterialAt(1)) {
        objRenderer->material() = *frozen;
    }
    objRenderer->SetEnabled(true);
}

void Fish::SetNormalMaterial() {
    if (objRenderer == nullptr) {
        return;
    }
    if (const engine::Material* normal = MaterialAt(0)) {
        objRenderer->material() = *normal;
    }
    objRenderer->SetEnabled(false);
}

void Fish::SetStun(bool st) {
    if (st == stunned) {
        return;
    }
    StopAllAnimations();
    if (st) {
        stunned = true;
        Freeze(0.0f);
        if (stun != nullptr) {
            PlaceStunOverBody();
            stun->Play();
        }
        SetMouthInactive();
    } else {
        stunned = false;
        SetMouthActive();
        Freeze(1.0f);
        if (stun != nullptr) {
            stun->Stop();
        }
    }
    SetRoot(st);
}

void Fish::SetStartStates() {
    canEat = true;
    deltaPosY = transform()->position().y;
    dLast = 0.0f;
    SetMouthActive();
}

// Spreads over many frames, in which the fish, its eater or the eater's collider can vanish, so
// all three are held through weak references. Without a collider the fish shrinks where it is.
engine::Routine Fish::Die(engine::GameObject* from) {
    engine::Weak<Fish> self(this);
    engine::Weak<engine::GameObject> eater(from);
    canEat = false;
    dying = true;
    SetMouthInactive();
    engine::Weak<engine::BoxCollider2D> into;
    if (from != nullptr) {
        into = from->GetComponent<engine::BoxCollider2D>();
        if (!into) {
            engine::Log::Error("Fish '" + gameObject()->name() + "': its eater '" + from->name() +
                               "' has no BoxCollider2D to be swallowed into");
        }
    }
    // From scale 1 on each axis the distance to 0.05 is about 1.65, so at 7 per second the
    // shrinking takes about 0.24 seconds.
    while (engine::Vec3::Distance(armature->localScale(), dieScale) > DIE_SCALE_REACHED) {
        float dt = engine::Time::deltaTime();
        armature->SetLocalScale(
            engine::Vec3::MoveTowards(armature->localScale(), dieScale, DIE_SHRINK_SPEED * dt));
        if (engine::BoxCollider2D* collider = into.Get()) {
            engine::Transform& own = *transform();
            engine::Vec3 here = own.position();
            engine::Vec3 centre = collider->bounds().center;
            own.SetPosition(engine::Vec3::MoveTowards(here, {centre.x, centre.y, here.z},
                                                      baseSpeed * DIE_HOMING_FACTOR * dt));
        }
        co_await engine::NextFrame{};
        // After the wait no member may be touched until the fish is known to exist.
        if (!self) {
            co_return;
        }
    }
    engine::Events::Raise(GameEvents::KILL_ENEMY, static_cast<MovableObject*>(this));
    // The swimmer is looked up on the parent of the object that ate. If there is no parent, or it
    // has no MovableObject, POST_KILL is not raised.
    if (engine::GameObject* mouthObject = eater.Get()) {
        engine::Transform* parent = mouthObject->transform().parent();
        MovableObject* swimmer =
            parent != nullptr ? parent->gameObject()->GetComponent<MovableObject>() : nullptr;
        if (swimmer != nullptr) {
            engine::Events::Raise(GameEvents::POST_KILL, swimmer,
                                  static_cast<MovableObject*>(this));
        }
    }
}

// A turn goes before a plain tilt. newRotation holds both facing and tilt, so after a finished
// turn the second branch usually has only to mark completion. At 650 degrees per second half a
// turn takes about 0.28 seconds.
void Fish::Rotate() {
    if (inPool) {
        return;
    }
    engine::Transform& own = *transform();
    float dt = engine::Time::deltaTime();
    if (rotateLeft || rotateRight) {
        engine::Quat turned =
            engine::Quat::RotateTowards(own.rotation(), newRotation, rotateSpeed * dt);
        if (engine::Quat::Angle(turned, newRotation) < REACHED_DEGREES) {
            turned = newRotation;
            if (rotateLeft) {
                inLeft = true;
                rotateLeft = false;
            } else {
                inRight = true;
                rotateRight = false;
            }
        }
        own.SetRotation(turned);
    } else if (!rotateCompleted) {
        engine::Quat tilted =
            engine::Quat::RotateTowards(own.rotation(), newRotation, rotateSpeedUPNew * dt);
        if (engine::Quat::Angle(tilted, newRotation) < REACHED_DEGREES) {
            tilted = newRotation;
            rotateCompleted = true;
        }
        own.SetRotation(tilted);
    }
}

// Passing true holds the fish. A school member is held through fishSchoolGo and others through go;
// outside a school, a pooled fish keeps its go flag, so lifting a freeze cannot set it swimming.
void Fish::SetRoot(bool st) {
    if (inFishSchool) {
        fishSchoolGo = !st;
    } else if (!inPool) {
        go = !st;
    }
    if (st) {
        SetMouthInactive();
    } else {
        SetMouthActive();
    }
}

void Fish::StopAllAnimations() {
    if (animator == nullptr) {
        return;
    }
    if (animator->layerCount() > 1) {
        animator->SetBool(EAT_PARAMETER, false);
    }
    if (animator->speed < 1.0f) {
        animator->speed = 1.0f;
    }
}

// A speed of 1.5 gives a pace of 1.65, while 0.4 would give 0.44 and is raised to 0.5.
void Fish::SetSwimAnimSpeed(const engine::Vec3& /*newXY*/) {
    swimspeed =
        engine::Mathf::Clamp(speed * SWIM_ANIMATION_FACTOR, MIN_SWIM_ANIMATION, MAX_SWIM_ANIMATION);
    SetAnimatorFloat(SWIM_SPEED_PARAMETER, swimspeed);
}

void Fish::SetSwimDefaultSpeed() {
    swimspeed = MIN_SWIM_ANIMATION;
    SetAnimatorFloat(SWIM_SPEED_PARAMETER, swimspeed);
}

// Level -1 gives body layer 18 and mouth layer 19, level 3 gives 26 and 27. A level outside the
// range keeps the previous numbers. Only the body moves here; the mouth takes its layer at the
// next SetMouthActive.
void Fish::SetLayer(int level) {
    if (level >= LOWEST_LAYER_LEVEL && level <= HIGHEST_LAYER_LEVEL) {
        baseBodyLayer = 2 * level + 20;
        basyMouthLayer = 2 * level + 21;
    }
    gameObject()->SetLayer(baseBodyLayer);
}

void Fish::Freeze(float nspeed) {
    if (animator != nullptr) {
        animator->speed = nspeed;
    }
}

// Needs two layers because it reads index 1. It clears the parameter that Eat set once the end
// state shows up, so the request does not outlast the bite.
void Fish::animatorEat() {
    if (animator == nullptr || !animator->isActiveAndEnabled() || animator->layerCount() < 2) {
        return;
    }
    currentAnim = animator->GetCurrentState(ACTION_LAYER);
    if (currentAnim == eatEndAnim) {
        animator->SetBool(EAT_PARAMETER, false);
    }
}

void Fish::GoToInSchool(const engine::Vec3& pos) {
    schoolPos = pos;
    fishSchoolGo = true;
    speed =
        slowSpeed != 0.0f ? slowSpeed : engine::Random::Range(MIN_SCHOOL_SPEED, MAX_SCHOOL_SPEED);
    // The place is in the school's space but is compared with the fish's world position, as the
    // formation's members have always turned.
    engine::Vec3 here = transform()->position();
    if (pos.x < here.x) {
        inRight = false;
        rotateLeft = true;
    } else if (pos.x > here.x) {
        inLeft = false;
        rotateRight = true;
    }
    rotateUp = pos.y > here.y;
    rotateDown = !rotateUp;
}

engine::Routine Fish::PlayBubblesRotation() {
    if (bubbles == nullptr) {
        co_return;
    }
    // The trail stays where it was blown instead of following the fish.
    engine::Transform* trail = bubbles->transform();
    trail->SetParent(nullptr);
    bubbles->Play();
    co_await engine::Seconds{bubbles->duration};
    bubbles->Stop();
    // The fish may have swum on meanwhile, so the trail is put back on its present position as
    // well as under it.
    trail->SetParent(transform());
    trail->SetPosition(transform()->position());
}

const engine::Material* Fish::MaterialAt(std::size_t index) {
    if (index < materials.size()) {
        return &materials[index];
    }
    engine::Log::ErrorOnce("Fish '" + gameObject()->name() + "': materials has no entry " +
                           std::to_string(index) + " (it holds " +
                           std::to_string(materials.size()) + ")");
    return nullptr;
}

void Fish::SetAnimatorBool(std::string_view name, bool value) {
    if (animator != nullptr) {
        animator->SetBool(name, value);
    }
}

void Fish::SetAnimatorFloat(std::string_view name, float value) {
    if (animator != nullptr) {
        animator->SetFloat(name, value);
    }
}

// Requires stun, which SetStun checks first. The effect goes to the middle of the body's upper
// edge and keeps its z; without a renderer it stays where it is.
void Fish::PlaceStunOverBody() {
    engine::Transform& effect = *stun->transform();
    engine::Vec3 at = effect.position();
    if (objRenderer != nullptr) {
        engine::Bounds body = objRenderer->bounds();
        at = {body.center.x, body.Max().y, at.z};
    }
    effect.SetPosition(at);
}

}  // namespace gillwick
