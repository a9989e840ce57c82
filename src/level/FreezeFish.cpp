#include "level/FreezeFish.h"

#include "engine/core/GameObject.h"
#include "level/MushroomFish.h"

namespace gillwick {
namespace {

// The school a member swims with, which has to stand still with its frozen member.
MovableObject* SchoolOf(Fish& fish) {
    if (!fish.inFishSchool) {
        return nullptr;
    }
    engine::Transform* parent = fish.transform()->parent();
    return parent != nullptr ? parent->gameObject()->GetComponent<MovableObject>() : nullptr;
}

}  // namespace

FreezeFish::~FreezeFish() = default;

void FreezeFish::ApplyDebuff(Fish* fish) {
    // The mushroom character shrugs off the cold.
    if (fish == nullptr || engine::IsExactly<MushroomFish>(fish)) {
        return;
    }
    StartRoutine(FreezeFor(fish));
}

engine::Routine FreezeFish::FreezeFor(engine::Weak<Fish> fish) {
    fish->SetFreeze(true);
    if (MovableObject* school = SchoolOf(*fish)) {
        school->go = false;
    }
    co_await engine::Seconds{freezeTime};
    if (!fish) {
        co_return;
    }
    fish->SetFreeze(false);
    if (MovableObject* school = SchoolOf(*fish)) {
        school->go = true;
    }
}

}  // namespace gillwick
