/*
 * Moves, turns, dresses and resizes the fish the player steers. On_Move shifts the position and
 * sets the turn and tilt flags, Rotate acts on them in Update, and LateUpdate holds the fish
 * inside the walls. Growth keeps two numbers, currentLevel for what was earned and tempLevel for
 * the size shown, and changes of size run as routines. Start must run before movement, because it
 * sets the speeds and the side the fish faces.
 */
#include "level/MainFish.h"

#include <algorithm>
#include <string_view>

#include "core/App.h"
#include "core/GameEvents.h"
#include "economy/PlayedCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/UITime.h"
#include "level/AbilityController.h"
#include "level/Mouth.h"
#include "services/SoundManager.h"

namespace gillwick {
namespace {

// The player's fish turns round and tilts far quicker than the enemies, in degrees per
// second, so that it answers the stick at once.
constexpr float TURN_SPEED = 850.0f;
constexpr float TILT_SPEED = 400.0f;
// Degrees of tilt per world unit moved up or down in one frame, and the steepest tilt.
constexpr float TILT_PER_UNIT = 310.0f;
constexpr float MAX_TILT = 60.0f;
// Swim animation pace per squared length of the input and unit of speed.
constexpr float SWIM_INPUT_FACTOR = 0.05f;
// The animation flag that plays the ability's pose while it is held.
constexpr std::string_view ABILITY_PARAMETER = "ability";

// Tilt is added to the facing's angle about z, so one rotation carries both the turn and the tilt.
engine::Quat FacingWithTilt(const engine::Vec3& facing, float tilt) {
    return engine::Quat::Euler(facing.x, facing.y, facing.z + tilt);
}

}  // namespace

MainFish::~MainFish() = default;

void MainFish::Awake() {
    Fish::Awake();
    go = true;
    isGhost = false;
    lastScale = {};
}

void MainFish::Start() {
    SetNormalMaterial();
    rotateSpeed = TURN_SPEED;
    rotateSpeedUPNew = TILT_SPEED;
    if (engine::GameObject* manager = engine::GameObject::Find(SoundManager::OBJECT_NAME)) {
        sm = manager->GetComponent<SoundManager>();
    }
    // Taken before the upgrade is added, so defaultSpeed holds the speed without it.
    defaultSpeed = baseSpeed;
    const int upgrade = PlayedCharacter::SpeedLevel();
    if (upgrade > 0) {
        // A base speed of 4 with a bonus of 0.1 and upgrade level 2 becomes 4 + 4 * 0.2 * 1.5 =
        // 5.2.
        baseSpeed = baseSpeed + baseSpeed * (App::speedBonus * static_cast<float>(upgrade)) * 1.5f;
    }
    speed = baseSpeed;
    // A template authored facing left is turned half round about the vertical axis.
    if (transform()->rotation().y != 0.0f) {
        // One side has to be marked, because On_Move starts a turn only from a side the fish is
        // known to face.
        inLeft = true;
    } else {
        inRight = true;
    }
    Fish::Start();
}

// Turns toward the flagged side, tilting on the way, then works out the tilt for the next call
// from how far the fish moved up or down since the last one.
void MainFish::Rotate() {
    engine::Transform& own = *transform();
    float dt = engine::Time::deltaTime();
    float tilt = engine::Mathf::Clamp(dLast, -MAX_TILT, MAX_TILT);
    float moved = own.position().y - deltaPosY;
    engine::Quat current = own.rotation();
    if (rotateLeft || rotateRight) {
        engine::Quat goal = FacingWithTilt(rotateLeft ? leftRot : rightRot, tilt);
        engine::Quat turned = engine::Quat::RotateTowards(current, goal, rotateSpeed * dt);
        // Snapping to the goal ends the turn: the side flag set here is what lets On_Move begin
        // the opposite turn.
        if (engine::Quat::Angle(turned, goal) < REACHED_DEGREES) {
            turned = goal;
            if (rotateLeft) {
                inLeft = true;
                rotateLeft = false;
            } else {
                inRight = true;
                rotateRight = false;
            }
        }
        own.SetRotation(turned);
    } else {
        engine::Quat goal = FacingWithTilt(inLeft ? leftRot : rightRot, tilt);
        own.SetRotation(engine::Quat::RotateTowards(current, goal, rotateSpeedUPNew * dt));
    }
    // The tilt only grows in the direction the input points; with no vertical input it
    // follows the movement, which eases it back to level.
    float wanted = moved * rotateUpModif;
    // At 310 degrees per unit, moving up 0.1 in a frame asks for 31 degrees; 0.2 asks for 62 and
    // is held to 60.
    bool follow = (rotateUp && wanted > dLast) || (rotateDown && wanted < dLast) ||
                  (!rotateUp && !rotateDown);
    if (follow) {
        engine::Vec3 angles = own.rotation().EulerAngles();
        engine::Quat tilted = engine::Quat::Euler(
            angles.x, angles.y, engine::Mathf::Clamp(wanted, -MAX_TILT, MAX_TILT));
        if (engine::Quat::Angle(tilted, own.rotation()) != 0.0f) {
            // Kept unclamped; the next call clamps it when it builds its goal.
            dLast = wanted;
        }
    }
    // Read last, so the next difference covers both On_Move and the wall clamp in LateUpdate.
    deltaPosY = own.position().y;
}

void MainFish::SetValues() {
    rotateUpModif = TILT_PER_UNIT;
}

void MainFish::Update() {
    Rotate();
    animatorEat();
}

void MainFish::SetFreeze(bool st) {
    Fish::SetFreeze(st);
    if (st) {
        PlaySound(&SoundManager::freezeSound);
    }
}

void MainFish::SetFreezeMaterial() {
    if (objRenderer == nullptr) {
        return;
    }
    if (const engine::Material* frozen = MaterialAt(2)) {
        // Both slots take the frozen material, so body and skin look alike until SetNormalMaterial
        // fills them again.
        objRenderer->materials = {*frozen, *frozen};
    }
}

void MainFish::SetNormalMaterial() {
    // Freeze wins over the other looks, so freezed has to be cleared before this call can bring
    // the normal ones back.
    if (freezed) {
        SetFreezeMaterial();
        return;
    }
    if (objRenderer == nullptr) {
        return;
    }
    const engine::Material* body = MaterialAt(0);
    const engine::Material* skin = MaterialAt(1);
    if (body != nullptr && skin != nullptr) {
        objRenderer->materials = {*body, *skin};
    }
    // Filling the slots anew replaces the skin material and the outline set on it, so the outline
    // is applied afterwards.
    if (frenzied) {
        SetFrenzyMaterial();
    } else {
        SetSkinOutline(NORMAL_OUTLINE);
    }
}

void MainFish::SetStun(bool st) {
    Fish::SetStun(st);
    if (st) {
        PlaySound(&SoundManager::meduseSound);
    }
}

engine::Routine MainFish::Die(engine::GameObject* from) {
    // The tutorial brings the fish back itself.
    if (App::onTutor) {
        engine::Events::Raise(GameEvents::DIE_ON_TUTOR);
        co_return;
    }
    canEat = false;
    // Saved before the base routine runs, so it holds the scale from before the death.
    lastScale = armature->localScale();
    if (freezed) {
        SetFreeze(false);
    }
    if (stunned) {
        SetStun(false);
    }
    co_await Fish::Die(from);
}

void MainFish::LateUpdate() {
    if (leftWall == nullptr || upWall == nullptr || rightWall == nullptr || downWall == nullptr) {
        return;
    }
    engine::Transform& own = *transform();
    engine::Vec3 at = own.position();
    // Clamps the fish's position, not its outline, to the inner faces of the walls: with the right
    // wall's near edge at 8, a fish at 9.5 goes back to 8. The walls must leave a gap, since
    // std::clamp needs its lower bound no higher than its upper.
    at.x = std::clamp(at.x, leftWall->bounds().Max().x, rightWall->bounds().Min().x);
    at.y = std::clamp(at.y, downWall->bounds().Max().y, upWall->bounds().Min().y);
    own.SetPosition(at);
}

void MainFish::SetMouthActive() {
    if (mouth != nullptr) {
        mouth->gameObject()->SetLayer(MAIN_MOUTH_LAYER);
    }
}

void MainFish::SetSwimAnimSpeed(const engine::Vec3& newXY) {
    // Squaring the length makes light input count for less: at speed 6, input of length 1 gives
    // 0.3 and of length 0.5 gives 0.075, before the limits apply.
    swimspeed = engine::Mathf::Clamp(newXY.SqrLength() * SWIM_INPUT_FACTOR * speed,
                                     MIN_SWIM_ANIMATION, MAX_SWIM_ANIMATION);
    SetAnimatorFloat(SWIM_SPEED_PARAMETER, swimspeed);
}

// Ghost::SetGhost calls this too, so swapping bodies also ends an ability in use.
void MainFish::StopAllAnimations() {
    Fish::StopAllAnimations();
    StopAbility();
}

void MainFish::SetRoot(bool st) {
    Fish::SetRoot(st);
    if (st) {
        StopAbility();
    }
}

void MainFish::OnTriggerEnter2D(engine::Collider2D& other) {
    // The skin's pattern is mirrored toward whatever brushes the fish from above.
    bool above = other.transform()->position().y > transform()->position().y;
    SetBodyTexScale(above ? engine::Vec2{1.0f, -1.0f} : engine::Vec2{1.0f, 1.0f});
}

void MainFish::SetFrenzyMaterial() {
    SetSkinOutline(frenzyWidth);
}

void MainFish::On_Move(const engine::Vec3& newXY) {
    if (!go) {
        return;
    }
    if (newXY != lastCord) {
        StartRoutine(PlayBubblesRotation());
        if (newXY.y != 0.0f) {
            if (newXY.y > lastCord.y) {
                rotateUp = true;
                rotateDown = false;
            } else if (newXY.y < lastCord.y) {
                rotateUp = false;
                rotateDown = true;
            }
        } else {
            rotateUp = false;
            rotateDown = false;
        }
    }
    transform()->Translate(newXY * (speed * engine::Time::deltaTime()));
    // A turn once begun is finished before the fish can turn back.
    if (newXY.x < 0.0f && !rotateLeft && !inLeft && inRight) {
        // A turn to the left passes from inRight through rotateLeft to inLeft, the last step being
        // taken by Rotate; input to the right meanwhile moves the fish but does not turn it.
        inRight = false;
        rotateLeft = true;
    } else if (newXY.x > 0.0f && !rotateRight && !inRight && inLeft) {
        inLeft = false;
        rotateRight = true;
    }
    lastCord = newXY;
    SetSwimAnimSpeed(newXY);
}

void MainFish::On_MoveEnd() {
    SetSwimDefaultSpeed();
    rotateUp = false;
    rotateDown = false;
}

void MainFish::On_AbilityStart() {
    // Neither a rooted fish nor a paused game sets the ability off.
    if (!go || engine::Time::timeScale() <= 0.0f || abilityController == nullptr ||
        !abilityController->CanUse()) {
        return;
    }
    PlaySound(&SoundManager::abilitySound);
    SetAnimatorBool(ABILITY_PARAMETER, true);
    abilityController->Use();
}

void MainFish::On_CancelAbility() {
    StopAbility();
}

void MainFish::StopAbility() {
    // Does nothing unless the ability is in use, so cancelling, rooting and StopAllAnimations can
    // call it without checking first.
    if (abilityController == nullptr || !abilityController->InUse()) {
        return;
    }
    SetAnimatorBool(ABILITY_PARAMETER, false);
    abilityController->Stop();
}

void MainFish::IncreaseTempLevel() {
    // From level 0 or 1 the temporary level goes one ahead; at level 2 nothing happens.
    if (currentLevel <= 1) {
        tempLevel = currentLevel + 1;
        StartRoutine(IncSize());
    }
}

void MainFish::DecreaseTempLevel() {
    // Shrinks only while the size is ahead: level 0 against 1 goes back, while 1 against 1 means a
    // real level has caught up and the size stays.
    if (currentLevel < tempLevel) {
        tempLevel = currentLevel;
        StartRoutine(DecSize());
    }
}

// Going from 0 to 1 with tempLevel at 0 grows the fish; with tempLevel already 1 the size stays
// and only the earned level changes.
void MainFish::IncreaseLevel() {
    ++currentLevel;
    // During the growth power-up the fish is already a size ahead.
    if (tempLevel < currentLevel) {
        tempLevel = currentLevel;
        StartRoutine(IncSize());
    }
    engine::Events::Raise(GameEvents::ON_LEVEL_UP);
}

// Not a coroutine itself: the sound plays at the call, and the routine handed back is
// ChangeSize's.
engine::Routine MainFish::IncSize() {
    PlaySound(&SoundManager::growthFishSound);
    return ChangeSize(SIZE_STEP);
}

engine::Routine MainFish::DecSize() {
    return ChangeSize(-SIZE_STEP);
}

void MainFish::SetDefaultTexScale() {
    SetBodyTexScale({1.0f, 1.0f});
}

// Takes a pointer to member so that the clip is read after the manager is known to exist; without
// a manager the call is silent.
void MainFish::PlaySound(engine::AudioClip* SoundManager::*clip) {
    if (SoundManager* manager = sm.Get()) {
        manager->OnSound(manager->*clip);
    }
}

engine::Routine MainFish::ChangeSize(float step) {
    engine::Transform& own = *transform();
    engine::Vec3 target = own.localScale() + engine::Vec3{step, step, step};
    if (growthParticle != nullptr) {
        growthParticle->Play();
    }
    // Interface time, so the fish finishes growing even while play is frozen.
    float elapsed = 0.0f;
    auto reached = [&] {
        // The test depends on the sign of step, for growing or shrinking; x stands for all three
        // axes, as they get the same step.
        return step > 0.0f ? own.localScale().x >= target.x : own.localScale().x <= target.x;
    };
    while (!reached()) {
        elapsed += engine::UITime::deltaTime();
        float share = std::min(elapsed, 1.0f);
        engine::Vec3 scale = own.localScale();
        // Each frame closes a growing share of the remaining gap: with 0.2 left, a share of 0.1
        // moves 0.02. After one second the exact target is set, so the approach cannot trail on
        // without arriving.
        own.SetLocalScale(share >= 1.0f ? target : scale + (target - scale) * share);
        co_await engine::NextFrame{};
    }
}

void MainFish::SetBodyTexScale(const engine::Vec2& scale) {
    if (objRenderer == nullptr || objRenderer->materials.empty() || materials.empty()) {
        return;
    }
    engine::Material& shown = objRenderer->materials.front();
    // The scale is changed only while the body slot shows the normal body's texture; another
    // texture there is left alone.
    if (shown.mainTexture == materials.front().mainTexture && shown.textureScale != scale) {
        shown.textureScale = scale;
    }
}

void MainFish::SetSkinOutline(float width) {
    if (objRenderer == nullptr) {
        return;
    }
    if (objRenderer->materials.size() < 2) {
        engine::Log::ErrorOnce("MainFish '" + gameObject()->name() +
                               "': the body renderer has no skin material to outline");
        return;
    }
    objRenderer->materials[1].SetFloat(engine::Material::OUTLINE, width);
}

}  // namespace gillwick
