/*
 * Moves an object back and forth around its starting point with a slow bob, while a separate
 * routine opens and shuts its jaw. Start records the origin that Update measures from and launches
 * the routine. Both follow interfaceTime when they choose between game and interface clocks.
 */
#include "content/ShowcaseSwim.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/UITime.h"

namespace gillwick::content {
namespace {

constexpr float BOB_HEIGHT = 0.25f;
constexpr float BOB_PER_SECOND = 0.6f;
// A half turn takes 0.5 s, during which the fish already drifts the new way.
constexpr float TURN_DEGREES_PER_SECOND = 360.0f;

}  // namespace

void ShowcaseSwim::Start() {
    animator_ = GetComponent<engine::Animator>();
    originX_ = transform()->position().x;
    originY_ = transform()->position().y;
    // The animator is optional: without one the fish still swims.
    if (animator_ != nullptr) {
        animator_->SetFloat("swimspeed", 1.0f);
    }
    StartRoutine(Snap());
}

float ShowcaseSwim::DeltaTime() const {
    return interfaceTime ? engine::UITime::deltaTime() : engine::Time::deltaTime();
}

void ShowcaseSwim::Update() {
    float dt = DeltaTime();
    clock_ += dt;
    engine::Vec3 at = transform()->position();
    at.x += direction_ * speed * dt;
    // Sets the direction instead of flipping it, so a fish still past the edge next frame keeps
    // heading back.
    if (at.x > originX_ + halfWidth) {
        direction_ = -1.0f;
    } else if (at.x < originX_ - halfWidth) {
        direction_ = 1.0f;
    }
    // Computed from the origin, not added up, so the height cannot drift; one bob lasts 1 / 0.6,
    // about 1.67 s.
    at.y = originY_ + BOB_HEIGHT * std::sin(clock_ * BOB_PER_SECOND * 6.2831853f);
    transform()->SetPosition(at);
    // Facing left is a half turn about y, as for every fish of the game.
    engine::Quat facing = engine::Quat::Euler(0.0f, direction_ > 0.0f ? 0.0f : -180.0f, 0.0f);
    transform()->SetRotation(
        engine::Quat::RotateTowards(transform()->rotation(), facing, TURN_DEGREES_PER_SECOND * dt));
}

engine::Routine ShowcaseSwim::Snap() {
    while (true) {
        // The 0.3 s with the jaw open comes on top: a snapEvery of 2 opens it every 2.3 s.
        const double pause = snapEvery > 0.0f ? snapEvery : engine::Random::Range(1.5f, 3.5f);
        if (interfaceTime) {
            co_await engine::RealSeconds{pause};
        } else {
            co_await engine::Seconds{pause};
        }
        if (animator_ != nullptr) {
            animator_->SetBool("eat", true);
            if (interfaceTime) {
                co_await engine::RealSeconds{0.3};
            } else {
                co_await engine::Seconds{0.3};
            }
            animator_->SetBool("eat", false);
        }
    }
}

}  // namespace gillwick::content
