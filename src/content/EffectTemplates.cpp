/*
 * Creates a child under the given object, sets up a sparkle particle system on it and returns it
 * for the caller to keep. Stun loops and scales with the swimmer's radius, while SparkleBurst
 * releases a fixed count at once.
 */
#include "content/EffectTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace gillwick::content {

engine::ParticleSystem& EffectTemplates::Stun(engine::GameObject& root, float radius,
                                              int sortingOrder) {
    auto& stun = engine::GameObject::Create("Stun", &root.transform())
                     ->AddComponent<engine::ParticleSystem>();
    stun.texture = "fx/sparkle.svg";
    stun.loop = true;
    stun.duration = 1.0f;
    // Bigger swimmers get more and bigger sparkles.
    stun.emissionRate = 20.0f * radius;
    stun.startLifetime = {0.5f, 0.8f};
    stun.startSpeed = {0.1f, 0.3f};
    // A radius of 0.4 gives sparkles 0.2 to 0.4 across, at 20 * 0.4 = 8 a second.
    stun.startSize = {0.5f * radius, radius};
    stun.shapeRadius = radius;
    stun.sortingOrder = sortingOrder;
    return stun;
}

engine::ParticleSystem& EffectTemplates::SparkleBurst(engine::GameObject& root, const char* name,
                                                      int count, int sortingOrder) {
    auto& burst =
        engine::GameObject::Create(name, &root.transform())->AddComponent<engine::ParticleSystem>();
    burst.texture = "fx/sparkle.svg";
    burst.duration = 0.6f;
    // With no steady stream, the burst below is the only source of sparkles.
    burst.emissionRate = 0.0f;
    burst.bursts = {{0.0f, count}};
    burst.startLifetime = {0.4f, 0.7f};
    burst.startSpeed = {1.0f, 2.1f};
    burst.startSize = {0.1f, 0.24f};
    burst.sortingOrder = sortingOrder;
    return burst;
}

}  // namespace gillwick::content
