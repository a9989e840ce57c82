#pragma once

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace gillwick::content {

// The small particle effects that fish and dangers share, on a child of the given object.
class EffectTemplates {
  public:
    // Sparkles circling a stunned swimmer, within `radius` of its middle, while it plays.
    static engine::ParticleSystem& Stun(engine::GameObject& root, float radius, int sortingOrder);
    // One burst of `count` sparkles (growing, freezing, thawing).
    static engine::ParticleSystem& SparkleBurst(engine::GameObject& root, const char* name,
                                                int count, int sortingOrder);
};

}  // namespace gillwick::content
