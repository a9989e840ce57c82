/*
 * Pulled records each pulled fish's distance and time; LateUpdate drops stale entries and scales
 * the bodies down for drawing; OnPostRender, or OnDisable, puts the saved scales back. All work on
 * `drawn`, which holds one entry per fish. The own scale is read anew each frame, so TakeBack has
 * to run between two LateUpdates, or a shrunken scale would be saved as the fish's own.
 */
#include "level/SuctionShrink.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "level/Fish.h"

namespace gillwick {
namespace {

// Sizes move in steps this fine, few enough to be drawn from the caches.
constexpr float SIZE_STEP = 1.0f / 32.0f;

// The fish's body when it is a part of its own, or null.
engine::Transform* BodyOf(Fish& fish) {
    return fish.armature != nullptr && fish.armature != fish.transform() ? fish.armature : nullptr;
}

}  // namespace

SuctionShrink::~SuctionShrink() = default;

float SuctionShrink::Factor(float distance) const {
    // The floor keeps the division finite when `farthest` is not above `nearest`.
    const float span = std::max(farthest - nearest, 1e-3f);
    const float share = engine::Mathf::Clamp01((distance - nearest) / span);
    // With the default range of 1 to 3, a distance of 2 gives a share of 0.5 and so 0.725 before
    // quantizing.
    return engine::Mathf::Quantize(engine::Mathf::Lerp(SMALLEST, 1.0f, share), SIZE_STEP);
}

void SuctionShrink::Pulled(Fish& fish, float distance) {
    const float now = engine::Time::time();
    auto known = std::find_if(drawn.begin(), drawn.end(),
                              [&fish](const Drawn& entry) { return entry.fish.Get() == &fish; });
    if (known == drawn.end()) {
        drawn.push_back({engine::Weak<Fish>(&fish), distance, now, {}, false});
        return;
    }
    known->distance = distance;
    known->seenAt = now;
}

void SuctionShrink::LateUpdate() {
    const float now = engine::Time::time();
    // Entries of fish that are gone leave first, so the loop below can dereference `fish`
    // unchecked.
    std::erase_if(drawn, [now](const Drawn& entry) {
        return !entry.fish || now - entry.seenAt > HOLD_SECONDS;
    });
    for (Drawn& entry : drawn) {
        engine::Transform* body = BodyOf(*entry.fish);
        const float factor = Factor(entry.distance);
        if (body == nullptr || factor >= 1.0f) {
            continue;
        }
        entry.ownScale = body->localScale();
        entry.applied = true;
        body->SetLocalScale(
            {entry.ownScale.x * factor, entry.ownScale.y * factor, entry.ownScale.z});
    }
}

void SuctionShrink::OnPostRender() {
    TakeBack();
}

void SuctionShrink::OnDisable() {
    TakeBack();
}

void SuctionShrink::TakeBack() {
    for (Drawn& entry : drawn) {
        if (entry.applied && entry.fish) {
            if (engine::Transform* body = BodyOf(*entry.fish)) {
                body->SetLocalScale(entry.ownScale);
            }
        }
        entry.applied = false;
    }
}

}  // namespace gillwick
