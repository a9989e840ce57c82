#pragma once

#include <string_view>

#include "engine/core/Weak.h"
#include "engine/math/Vec3.h"
#include "engine/routine/Routine.h"
#include "level/Danger.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace gillwick {

// The jellyfish: it rises from below the stage in pulses and stuns whatever swims into it for
// freezeTime. Its pace follows its own pulse, so a slow-down does not slow it.
class Medusa : public Danger {
  public:
    static constexpr int PULSE_LAYER = 0;
    static constexpr std::string_view SPEED_STATE = "Speed";
    static constexpr std::string_view WAIT_STATE = "Wait";
    // A pulse pushes it on at this many times its own speed; between pulses it coasts from
    // WAIT_FROM times its speed down to WAIT_TO times over WAIT_EASE seconds.
    static constexpr float PULSE_FACTOR = 2.2f;
    static constexpr float WAIT_FROM = 1.5f;
    static constexpr float WAIT_TO = 0.5f;
    static constexpr float WAIT_EASE = 1.3f;
    // Being eaten: shrink per second, and homing into the mouth at this many times its speed.
    static constexpr float DIE_SHRINK_SPEED = 7.0f;
    static constexpr float DIE_HOMING_FACTOR = 5.0f;
    static constexpr float DIE_SCALE_REACHED = 0.01f;

    ~Medusa() override;

    // Seconds a touched fish (or shark) stays stunned.
    float freezeTime = 0.0f;
    engine::Animator* animator = nullptr;
    // When the present coast between pulses began (game time).
    float startTime = 0.0f;
    // A pulse is under way and its coast has not begun.
    bool startedTime = false;
    engine::ParticleSystem* bubbles = nullptr;
    // The visible body, scaled while it is eaten.
    engine::Transform* armature = nullptr;
    engine::Vec3 defaultScale{1.0f, 1.0f, 1.0f};
    engine::Vec3 dieScale{0.05f, 0.05f, 0.05f};

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void ToRespPosition(const engine::Vec3& position) override;
    void Update() override;
    void OnFinish() override;
    using Danger::Die;
    // Being eaten: shrinks into the mouth `from`, then leaves the stage.
    virtual engine::Routine Die(engine::GameObject* from);

    // Stuns (st) or releases other; false when other is nothing a jellyfish can stun.
    bool StunObject(engine::GameObject* other, bool st);
    // Stuns other for freezeTime.
    engine::Routine Freeze(engine::Weak<engine::GameObject> other);
    engine::Routine PlayBubbles();
};

}  // namespace gillwick
