#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/render/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// Small pictures (bubbles, sparkles, bits of an explosion) emitted from the object and drawn
// in the world. Simulated in game time unless useUnscaledTime is set. Its random draws come
// from the game's seeded generator, so headless runs repeat exactly, or, for a cosmetic
// system, from the cosmetic generator, which leaves every draw of play where it was.
class ParticleSystem : public Renderer {
  public:
    struct Range {
        float min = 0.0f;
        float max = 0.0f;
    };
    struct Burst {
        float time = 0.0f;
        int count = 0;
    };

    std::string texture;    // art path of each particle
    float duration = 1.0f;  // seconds of one emission cycle
    bool loop = false;
    bool playOnAwake = false;
    bool useUnscaledTime = false;
    Range startLifetime{1.0f, 1.0f};
    Range startSpeed{1.0f, 1.0f};
    Range startSize{0.2f, 0.2f};  // world units
    Range startRotation{0.0f, 0.0f};
    Color startColor;
    // When not empty, each particle takes one of these colours (times startColor).
    std::vector<Color> palette;
    float endAlpha = 0.0f;       // alpha reached at the end of a particle's life
    float endSizeFactor = 1.0f;  // size at the end of life, times the start size
    Vec2 gravity;                // world units per second squared
    float emissionRate = 10.0f;  // particles per second while emitting
    bool emissionEnabled = true;
    std::vector<Burst> bursts;
    float shapeRadius = 0.0f;      // particles start anywhere in this circle
    Vec2 direction{0.0f, 1.0f};    // main direction of travel
    float spreadDegrees = 180.0f;  // random deviation either side of the direction
    int maxParticles = 200;
    // Draws from the cosmetic random instead of the game's seeded one: for effects that
    // nothing in play reads, so they can change without shifting any draw of play.
    bool cosmetic = false;
    // The system's own pace: its particles and its emission run this many times as fast as
    // the clock it follows. Emitting at another pace shifts its draws, so outside cosmetic
    // systems it belongs only where play is not seeded.
    float playbackSpeed = 1.0f;
    // Width of each particle over its height (streaks are long and thin).
    float aspect = 1.0f;
    // Each particle points along its velocity instead of keeping its start rotation.
    bool alignToVelocity = false;

    void Play();
    // Stops emitting; particles already out live on.
    void Stop();
    void Clear();
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emissionEnabled; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void Awake() override;
    void Update() override;
    void Draw(RenderDevice& device, const ViewTransform& view) const override;

  private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.2f;
        float rotation = 0.0f;
        Color color;
    };
    void Emit(int count);

    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    std::size_t nextBurst_ = 0;
};

}  // namespace engine
