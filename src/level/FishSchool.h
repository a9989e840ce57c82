#pragma once

#include <vector>

#include "engine/math/Vec3.h"
#include "engine/routine/Routine.h"
#include "level/MovableObject.h"

namespace engine {
class GameObject;
}

namespace gillwick {

class Fish;

// Several fish that swim in formation: the school swims like any swimmer, and every two
// seconds each member gets a new spot near its place in the formation, on the side the school
// is heading for. The members are the school's children.
class FishSchool : public MovableObject {
  public:
    // Seconds between two new sets of spots for the members.
    static constexpr double VELOCITY_INTERVAL = 2.0;
    // How much farther than its finish point the school swims, so that it leaves the stage
    // whole.
    static constexpr float FINISH_OVERSHOOT = 10.0f;

    ~FishSchool() override;

    // The members, as authored.
    std::vector<Fish*> fishes;
    // The members not eaten yet.
    std::vector<Fish*> currentFishes;
    // Made by the level controller to hold eaten members; null otherwise.
    engine::GameObject* pool = nullptr;
    // Each member's place in the formation, by index.
    std::vector<engine::Vec3> cords;
    // How far a member may stray from its place.
    float bound = 0.0f;

    void ToStartPosition(const engine::Vec3& position) override;
    void ToFinishPosition(const engine::Vec3& position) override;
    void Start() override;
    void Update() override;
    void SetMultiplierSpeed(float mul) override;
    void SetDefaultSpeed() override;
    virtual void SetFishParams(Fish* fish);

    // Holds the school where it is (st) or lets it swim on.
    void SetFreeze(bool st);
    void CalculateVelocity();
    // A member was eaten; once none is left the school is done.
    void KillFish(Fish* fish);

  private:
    engine::Routine CalculateVelocityLoop();

    bool frozen = false;
};

}  // namespace gillwick
