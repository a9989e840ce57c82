/*
 * Moves the school in a straight line and reports its arrival once per trip. SetRotation walks
 * currentFishes, which the inherited ToStartPosition fills, so turn the members after that call.
 */
#include "level/FishSchoolMusic.h"

#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/math/Quat.h"
#include "engine/time/Time.h"
#include "level/Fish.h"

namespace gillwick {

FishSchoolMusic::~FishSchoolMusic() = default;

void FishSchoolMusic::AutoMove() {
    if (!go || waited) {
        return;
    }
    engine::Transform& own = *transform();
    own.SetPosition(
        engine::Vec3::MoveTowards(own.position(), newPosition, speed * engine::Time::deltaTime()));
    if (engine::Vec3::Distance(own.position(), newPosition) < MUSIC_ARRIVAL_DISTANCE) {
        // Cleared before the event, so later frames return at the top and do not report the
        // arrival again.
        go = false;
        engine::Events::Raise(GameEvents::ON_POSITION_MUSIC_FISH, this);
    }
}

void FishSchoolMusic::SetFishParams(Fish* fish) {
    fish->inPool = false;
    fish->canEat = true;
}

void FishSchoolMusic::SetRotation(const engine::Vec3& startPos, const engine::Vec3& finishPos) {
    const bool toLeft = startPos.x > finishPos.x;
    for (Fish* fish : currentFishes) {
        // Unrotated members face right; half a turn about y makes them face left.
        fish->transform()->SetLocalRotation(toLeft ? engine::Quat::Euler(0.0f, -180.0f, 0.0f)
                                                   : engine::Quat::Identity());
        fish->inLeft = toLeft;
        fish->inRight = !toLeft;
    }
}

}  // namespace gillwick
