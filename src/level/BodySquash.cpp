#include "level/BodySquash.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "level/Fish.h"

namespace gillwick {
namespace {

// The body's size moves in steps this fine, few enough to be drawn from the caches.
constexpr float SIZE_STEP = 1.0f / 32.0f;

// A hump from 0 through 1 at the middle back to 0 as share runs from 0 to 1; 0 outside.
float Hump(float share) {
    if (share <= 0.0f || share >= 1.0f) {
        return 0.0f;
    }
    return std::sin(share * engine::Mathf::PI);
}

}  // namespace

BodySquash::~BodySquash() = default;

engine::Vec3 BodySquash::Factors(float snapShare, float snapDepth, float swellShare, float edgeOn) {
    const float snap = snapDepth * Hump(snapShare);
    const float swell = SWELL_DEPTH * Hump(swellShare);
    const float stretch = TURN_STRETCH * engine::Mathf::Clamp01(edgeOn);
    // A snap shortens the body and makes it taller by as much; a swell grows it every way.
    return {(1.0f - snap) * (1.0f + swell), (1.0f + snap + stretch) * (1.0f + swell), 1.0f};
}

void BodySquash::Snap(bool big) {
    snapElapsed = 0.0f;
    snapDepth = big ? BIG_SNAP_DEPTH : SNAP_DEPTH;
}

void BodySquash::Swell() {
    swellElapsed = 0.0f;
}

void BodySquash::OnPostRender() {
    TakeBack();
}

void BodySquash::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    snapElapsed += dt;
    swellElapsed += engine::Time::unscaledDeltaTime();
    engine::Vec3 factors =
        Factors(snapElapsed / SNAP_SECONDS, snapDepth, swellElapsed / SWELL_SECONDS, EdgeOn());
    if (fish != nullptr && fish->stunned) {
        wobbleClock += engine::Time::unscaledDeltaTime();
        const float wobble =
            WOBBLE_DEPTH * std::sin(wobbleClock * WOBBLES * 2.0f * engine::Mathf::PI);
        factors.x *= 1.0f + wobble;
        factors.y *= 1.0f - wobble;
    }
    factors.x = engine::Mathf::Quantize(factors.x, SIZE_STEP);
    factors.y = engine::Mathf::Quantize(factors.y, SIZE_STEP);
    if (factors == engine::Vec3{1.0f, 1.0f, 1.0f}) {
        return;
    }
    engine::Transform& own = *transform();
    ownScale = own.localScale();
    applied = true;
    own.SetLocalScale({ownScale.x * factors.x, ownScale.y * factors.y, ownScale.z});
}

void BodySquash::OnDisable() {
    TakeBack();
}

void BodySquash::TakeBack() {
    if (applied) {
        transform()->SetLocalScale(ownScale);
        applied = false;
    }
}

float BodySquash::EdgeOn() const {
    if (fish == nullptr || (!fish->rotateLeft && !fish->rotateRight)) {
        return 0.0f;
    }
    // Facing a side the body's own x axis lies along the screen; edge-on it points into it.
    const engine::Vec3 axis = fish->transform()->rotation() * engine::Vec3{1.0f, 0.0f, 0.0f};
    const float across = std::sqrt(axis.x * axis.x + axis.y * axis.y);
    return 1.0f - engine::Mathf::Clamp01(across);
}

}  // namespace gillwick
