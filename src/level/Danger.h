#pragma once

#include <string_view>

#include "engine/core/Weak.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vec3.h"
#include "level/MyObject.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace gillwick {

class Fish;
class SoundManager;

// A shark, jellyfish or bomb: it crosses the stage from where the danger controller puts it to
// a target point and reports when it gets there ("OnDangerFinish") or when it is destroyed
// ("OnDangerDie"); the controller then pools it. Contacts only count while it is on the stage.
class Danger : public MyObject {
  public:
    // Closer than this to the target counts as arrived.
    static constexpr float ARRIVAL_DISTANCE = 1.0f;
    // Where a danger goes while it must touch nothing.
    static constexpr int INACTIVE_LAYER = 16;

    ~Danger() override;

    // Moving towards newPosition.
    bool go = false;
    // World units per second.
    float baseSpeed = 1.1f;
    float speed = 1.1f;
    engine::Vec3 newPosition;
    // May enter the stage; false only while a bomb's explosion plays.
    bool isReady = true;
    // On the stage and dangerous; contacts mean nothing while false.
    bool isActive = false;
    // Taken from the level controller when it first enters, unless the scene set it.
    engine::Weak<SoundManager> sm;
    // Not 0 while a slow-down holds: the speed it imposes.
    float slowSpeed = 0.0f;
    engine::Transform* myTransform = nullptr;

    void Awake() override;
    virtual void ToRespPosition(const engine::Vec3& position);
    virtual void ToFinishPosition(const engine::Vec3& position);
    virtual void Stop();
    virtual void Die();
    void Update() override;
    virtual void OnFinish();
    virtual void SetInactiveLayer();

    // The world box of the first sprite the object (or a child) draws; what a danger is sized
    // by when it enters.
    static engine::Bounds FirstRendererBounds(const engine::GameObject& object);

  protected:
    Danger() = default;

    // Kills a fish the danger touched, when it can be eaten now (a ghost or a dying fish
    // cannot); the player's death is reported with `killer` as its cause. False when the fish
    // was spared.
    bool Kill(Fish& fish, std::string_view killer);
};

}  // namespace gillwick
