/*
 * Moves an object in a straight line to one target at a time and raises an event on arrival,
 * leaving the choice of the next target to others. ToStartPosition takes it out of the pool and
 * has to come first, since GoTo and ToFinishPosition ignore targets while inPool is set. Stop
 * parks it again and clears the leg's state.
 */
#include "level/MovableObject.h"

#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/time/Time.h"

namespace gillwick {

MovableObject::~MovableObject() = default;

void MovableObject::ToStartPosition(const engine::Vec3& position) {
    inPool = false;
    go = false;
    transform()->SetPosition(position);
}

void MovableObject::GoTo(const engine::Vec3& position) {
    if (inPool) {
        go = false;
        return;
    }
    newPosition = position;
    ++moveCount;
    go = true;
}

void MovableObject::ToFinishPosition(const engine::Vec3& position) {
    if (inPool) {
        go = false;
        return;
    }
    GoTo(position);
    finish = true;
}

void MovableObject::Awake() {
    myTransform = transform();
}

void MovableObject::Update() {
    AutoMove();
}

void MovableObject::AutoMove() {
    if (!go || waited) {
        return;
    }
    engine::Transform& own = *transform();
    own.SetPosition(
        engine::Vec3::MoveTowards(own.position(), newPosition, speed * engine::Time::deltaTime()));
    if (engine::Vec3::Distance(own.position(), newPosition) < ARRIVAL_DISTANCE) {
        // Cleared before the event is raised, so a listener that answers with GoTo does not have
        // its new leg cancelled.
        go = false;
        engine::Events::Raise(GameEvents::ON_POSITION, gameObject());
    }
}

void MovableObject::Stop() {
    moveCount = 0;
    go = false;
    finish = false;
    inPool = true;
    speed = baseSpeed;
}

void MovableObject::Wait() {
    go = false;
    waited = true;
    speed = baseSpeed;
}

void MovableObject::Resume() {
    waited = false;
    // Heads for the last newPosition again, unless the object was parked meanwhile.
    go = !inPool;
}

void MovableObject::SetMultiplierSpeed(float mul) {
    // Works on the current speed, so calls compound: a speed of 4 halved twice gives 1.
    speed *= mul;
    slowSpeed = speed;
}

void MovableObject::SetDefaultSpeed() {
    slowSpeed = 0.0f;
    speed = baseSpeed;
}

}  // namespace gillwick
