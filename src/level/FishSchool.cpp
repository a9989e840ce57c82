/*
 * Keeps a group of fish loosely in formation while the group itself moves as one MovableObject.
 * ToStartPosition rebuilds currentFishes from the authored list; the speed calls, the drawing of
 * spots and KillFish work on that list, so it has to run before them. A routine begun in Start
 * draws fresh spots on a timer. When KillFish empties the list, it raises KILL_ENEMY for the
 * school itself.
 */
#include "level/FishSchool.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "level/Fish.h"

namespace gillwick {

FishSchool::~FishSchool() = default;

void FishSchool::ToStartPosition(const engine::Vec3& position) {
    MovableObject::ToStartPosition(position);
    // Refilled on each start, so members eaten on the last run swim again.
    currentFishes.clear();
    std::copy_if(fishes.begin(), fishes.end(), std::back_inserter(currentFishes),
                 [](const Fish* fish) { return fish != nullptr; });
    if (currentFishes.size() != fishes.size()) {
        engine::Log::ErrorOnce("FishSchool '" + gameObject()->name() +
                               "': fishes names a member that does not exist");
    }
    // Index k pairs a member with cords[k]. One without a place is reported and not moved, but
    // still gets its start state.
    for (std::size_t k = 0; k < currentFishes.size(); ++k) {
        Fish* fish = currentFishes[k];
        if (k < cords.size()) {
            fish->transform()->SetLocalPosition({cords[k].x, cords[k].y, 0.0f});
        } else {
            engine::Log::ErrorOnce("FishSchool '" + gameObject()->name() +
                                   "': cords has no place " + "for member " + std::to_string(k) +
                                   " (it holds " + std::to_string(cords.size()) + ")");
        }
        SetFishParams(fish);
    }
}

void FishSchool::ToFinishPosition(const engine::Vec3& position) {
    // A finish point at x = 12 becomes 22 and one at -12 becomes -22.
    const float x =
        position.x < 0.0f ? position.x - FINISH_OVERSHOOT : position.x + FINISH_OVERSHOOT;
    MovableObject::ToFinishPosition({x, position.y, position.z});
}

void FishSchool::Start() {
    StartRoutine(CalculateVelocityLoop());
}

engine::Routine FishSchool::CalculateVelocityLoop() {
    while (true) {
        CalculateVelocity();
        co_await engine::Seconds{VELOCITY_INTERVAL};
    }
}

void FishSchool::Update() {
    if (!frozen) {
        MovableObject::Update();
    }
}

void FishSchool::SetMultiplierSpeed(float mul) {
    MovableObject::SetMultiplierSpeed(mul);
    for (Fish* fish : currentFishes) {
        fish->SetMultiplierSpeed(mul);
    }
}

void FishSchool::SetDefaultSpeed() {
    MovableObject::SetDefaultSpeed();
    for (Fish* fish : currentFishes) {
        fish->SetDefaultSpeed();
    }
}

void FishSchool::SetFishParams(Fish* fish) {
    fish->inPool = false;
    fish->SetStartStates();
}

void FishSchool::SetFreeze(bool st) {
    frozen = st;
}

void FishSchool::CalculateVelocity() {
    if (!go || frozen) {
        return;
    }
    engine::Transform& own = *transform();
    const engine::Vec3 here = own.position();
    const bool headingRight = here.x < newPosition.x;
    // After a loss the later members move up an index: with A, B, C and A eaten, B takes cords[0].
    for (std::size_t k = 0; k < currentFishes.size() && k < cords.size(); ++k) {
        const float b = cords[k].x;
        const float c = cords[k].y;
        float x = 0.0f;
        float y = 0.0f;
        // Heading left mirrors the formation through the school's centre on both axes: with here.x
        // = 0, b = 1 and bound = 2, x is drawn between 1 and 3 going right, and between -3 and -1
        // going left.
        if (headingRight) {
            x = engine::Random::Range(here.x + b, here.x + b + bound);
            y = engine::Random::Range(here.y + c, here.y + c + bound);
        } else {
            x = engine::Random::Range(here.x - (b + bound), here.x - b);
            y = engine::Random::Range(here.y - (c + bound), here.y - c);
        }
        // The spot is drawn around the school on the stage; members follow their spots in the
        // school's own space.
        Fish* fish = currentFishes[k];
        engine::Vec3 spot = own.InverseTransformPoint({x, y, here.z});
        // The draw decides x and y only; the member keeps its own depth.
        spot.z = fish->transform()->localPosition().z;
        fish->GoToInSchool(spot);
    }
}

void FishSchool::KillFish(Fish* fish) {
    std::erase(currentFishes, fish);
    // The level controller sets pool before it calls this; without a pool the last loss raises
    // nothing.
    if (currentFishes.empty() && pool != nullptr) {
        engine::Events::Raise(GameEvents::KILL_ENEMY, static_cast<MovableObject*>(this));
    }
}

}  // namespace gillwick
