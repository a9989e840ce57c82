#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "level/Danger.h"

namespace engine {
class Animator;
class BoxCollider2D;
class Collider2D;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace gillwick {

// Crosses the stage from one side to the other after a warning sign has stood for a while on
// the side it comes from, and kills every edible fish its mouth touches. Its body harms nothing;
// it acts only through its mouth, whose contacts reach every shark as "OnSharkEat".
class Shark : public Danger {
  public:
    // States of the bite layer of the shark's animator.
    static constexpr int ACTION_LAYER = 1;
    static constexpr std::string_view eatId = "Action.Eat";
    static constexpr std::string_view offId = "Action.Off";
    static constexpr std::string_view EAT_PARAMETER = "eat";
    static constexpr std::string_view FREEZE_PARAMETER = "freeze";
    // Seconds the warning sign stands before the shark sets off.
    static constexpr double WARNING_TIME = 2.0;

    ~Shark() override;

    // The state of the bite layer as read last frame.
    std::string currentAnim;
    engine::Animator* animator = nullptr;
    // Shown over a stunned shark.
    engine::ParticleSystem* stun = nullptr;
    engine::BoxCollider2D* bodyCollider = nullptr;
    // The mouth's object: its collider and its Mouth.
    engine::GameObject* mouthCollider = nullptr;
    // [0] normal, [1] frozen.
    std::vector<engine::Material> materials;
    engine::SpriteRenderer* objRenderer = nullptr;
    engine::ParticleSystem* growth = nullptr;
    // The scene object "AlertGO"; its first child is the warning sign.
    engine::GameObject* alertGO = nullptr;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void ToRespPosition(const engine::Vec3& position) override;
    // Puts the warning sign up first; the shark sets off once it has stood long enough.
    void ToFinishPosition(const engine::Vec3& position) override;
    void Update() override;
    void OnFinish() override;
    void SetInactiveLayer() override;

    void OnSharkEat(engine::Collider2D* other);
    void SetStun(bool st);
    void SetRoot(bool st);
    void SetFreeze(bool st);
    engine::Routine Warning(engine::Vec3 target);

  private:
    void SetMouthEnabled(bool enabled);
    void SetBool(std::string_view name, bool value);
};

}  // namespace gillwick
