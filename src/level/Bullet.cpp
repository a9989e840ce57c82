/*
 * Advances its object by deltaTime along the rotated z axis but measures age in real time from
 * Awake, so at normal game speed it covers about 1.6 units (0.8 times 2) before being destroyed.
 */
#include "level/Bullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/time/Time.h"

namespace gillwick {

Bullet::~Bullet() = default;

void Bullet::Awake() {
    startTime = engine::Time::realtimeSinceStartup();
}

void Bullet::Update() {
    if (engine::Time::realtimeSinceStartup() - startTime < LIFETIME) {
        engine::Transform& own = *transform();
        own.Translate(own.rotation() * engine::Vec3{0.0f, 0.0f, 1.0f} *
                      (SPEED * engine::Time::deltaTime()));
    } else {
        engine::Object::Destroy(gameObject());
    }
}

}  // namespace gillwick
