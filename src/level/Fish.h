#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "level/MovableObject.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace gillwick {

class Mouth;

// A swimmer with a body: it turns to face where it swims and tilts toward the target, plays
// its eating and swimming animation, can be frozen, stunned or rooted, shrinks into the mouth
// that eats it, trails bubbles, and sits on the physics layers of its growth level so that only
// the right mouths can touch it. The player's fish is a fish too.
class Fish : public MovableObject {
  public:
    // States of the eating layer of every fish's animator.
    static constexpr int ACTION_LAYER = 1;
    static constexpr std::string_view eatId = "Action.Eat";
    static constexpr std::string_view eatEndAnim = "Action.EatEnd";
    static constexpr std::string_view offId = "Action.Off";
    static constexpr std::string_view EAT_PARAMETER = "eat";
    static constexpr std::string_view SWIM_SPEED_PARAMETER = "swimspeed";
    // Where a mouth goes while it must touch nothing.
    static constexpr int INACTIVE_MOUTH_LAYER = 16;
    // Growth levels that have their own body and mouth layers.
    static constexpr int LOWEST_LAYER_LEVEL = -1;
    static constexpr int HIGHEST_LAYER_LEVEL = 3;

    ~Fish() override;

    // Place inside the school (school's local space), followed while swimming in formation.
    engine::Vec3 schoolPos;
    engine::Animator* animator = nullptr;
    engine::Animator* defaultAnimator = nullptr;
    // A turn toward facing left or right is in progress.
    bool rotateLeft = false;
    bool rotateRight = false;
    // The current target lies above or below.
    bool rotateUp = false;
    bool rotateDown = false;
    engine::ParticleSystem* growthParticle = nullptr;
    // Facing right or left.
    bool inRight = false;
    bool inLeft = false;
    // Turning speed; times 65 at start, in degrees per second.
    float rotateSpeed = 10.0f;
    // Tilting speed in degrees per second.
    float rotateSpeedUPNew = 1.0f;
    // Scale of the body at the end of the dying routine.
    engine::Vec3 dieScale{0.05f, 0.05f, 0.05f};
    // The state of the eating layer as read last frame.
    std::string currentAnim;
    // May be eaten: false while parked, dying or protected.
    bool canEat = false;
    Mouth* mouth = nullptr;
    // Enemies: the overlay shown only while frozen. The player's fish: its body.
    engine::SpriteRenderer* objRenderer = nullptr;
    // The normal body (the ghost power-up hides it on the player's fish).
    engine::GameObject* main = nullptr;
    // Enemies: [0] normal overlay, [1] frozen overlay.
    std::vector<engine::Material> materials;
    bool freezed = false;
    bool stunned = false;
    // Frame of this kind's icon in the fish icon collection.
    int spriteId = 0;
    // The visible body, which dying and the second chance scale. A fish without a separate
    // body part scales itself.
    engine::Transform* armature = nullptr;
    // Member of a school.
    bool inFishSchool = false;
    engine::ParticleSystem* stun = nullptr;
    bool dying = false;
    // Height when the current leg began.
    float deltaPosY = 0.0f;
    // Degrees of tilt per world unit of height between the fish and its target.
    float rotateUpModif = 1.0f;
    // Euler angles of facing left and right.
    engine::Vec3 leftRot{0.0f, -180.0f, 0.0f};
    engine::Vec3 rightRot{0.0f, 0.0f, 0.0f};
    // Last tilt value.
    float dLast = 0.0f;
    // Tilt added to the facing angles for the current leg.
    engine::Vec3 withBodyUp;
    int baseBodyLayer = 11;
    int basyMouthLayer = 10;
    // Last value sent to the swim speed parameter.
    float swimspeed = 1.0f;
    engine::ParticleSystem* bubbles = nullptr;

    void ToStartPosition(const engine::Vec3& position) override;
    void GoTo(const engine::Vec3& position) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void Stop() override;
    void Wait() override;
    void Resume() override;

    virtual void SetValues();
    virtual void Eat();
    virtual void SetFreeze(bool st);
    virtual void SetMouthActive();
    virtual void SetMouthInactive();
    virtual void SetFreezeMaterial();
    virtual void SetNormalMaterial();
    virtual void SetStun(bool st);
    virtual void SetStartStates();
    // Shrinks into the mouth (or the danger) `from` and then leaves the stage through
    // "KillEnemy"; the eater hears of its meal through "PostKill".
    virtual engine::Routine Die(engine::GameObject* from);
    virtual void Rotate();
    virtual void SetRoot(bool st);
    virtual void StopAllAnimations();
    virtual void SetSwimAnimSpeed(const engine::Vec3& newXY);
    virtual void SetSwimDefaultSpeed();

    // Puts the body and the active mouth on the layers of a growth level from -1 to 3.
    void SetLayer(int level);
    // Sets the animation pace.
    void Freeze(float nspeed);
    void animatorEat();
    void GoToInSchool(const engine::Vec3& pos);
    engine::Routine PlayBubblesRotation();

  protected:
    // The swim animation's pace is kept where the swim still looks right.
    static constexpr float MIN_SWIM_ANIMATION = 0.5f;
    static constexpr float MAX_SWIM_ANIMATION = 3.0f;
    // A turn closer than this many degrees to its goal snaps onto it.
    static constexpr float REACHED_DEGREES = 1.0f;

    Fish() = default;

    // The material of index, or null after saying which fish lacks it.
    const engine::Material* MaterialAt(std::size_t index);
    // Sets a parameter of the animator when there is one.
    void SetAnimatorBool(std::string_view name, bool value);
    void SetAnimatorFloat(std::string_view name, float value);

  private:
    void PlaceStunOverBody();

    engine::Vec3 defaultScale{1.0f, 1.0f, 1.0f};
    // A new leg has begun and its bubble trail has not been started.
    bool firstGO = false;
    // The previous target.
    engine::Vec3 lastCord;
    bool rotateCompleted = false;
    // Swimming to schoolPos.
    bool fishSchoolGo = false;
    engine::Quat newRotation;
};

}  // namespace gillwick
