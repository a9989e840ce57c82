#pragma once

#include "engine/math/Vec3.h"
#include "level/MyObject.h"

namespace engine {
class Transform;
}

namespace gillwick {

// Anything that swims across the stage on its own. The level controller tells it where to go;
// it swims there in a straight line and raises "OnPosition" once it is close enough, then
// waits for the next point, until it reaches the exit point and goes back to the pool.
class MovableObject : public MyObject {
  public:
    // Closer than this to the target counts as arrived; arrivals are judged generously so a
    // swimmer never creeps the last bit of a leg.
    static constexpr float ARRIVAL_DISTANCE = 1.0f;

    ~MovableObject() override;

    // World units per second, as authored.
    float baseSpeed = 1.0f;
    float speed = 1.0f;
    engine::Vec3 newPosition;
    bool go = false;
    // Targets given since the swimmer left the pool.
    int moveCount = 0;
    // The current target is the exit point.
    bool finish = false;
    // A parked swimmer ignores targets and cannot be eaten.
    bool inPool = true;
    engine::Transform* myTransform = nullptr;
    // Not 0 while a slow-down holds: the speed it imposes on every leg.
    float slowSpeed = 0.0f;
    // Pausing at an arrival point.
    bool waited = false;

    virtual void ToStartPosition(const engine::Vec3& position);
    virtual void GoTo(const engine::Vec3& position);
    virtual void ToFinishPosition(const engine::Vec3& position);
    void Awake() override;
    void Update() override;
    virtual void AutoMove();
    virtual void Stop();
    virtual void Wait();
    virtual void Resume();
    virtual void SetMultiplierSpeed(float mul);
    virtual void SetDefaultSpeed();

  protected:
    MovableObject() = default;
};

}  // namespace gillwick
