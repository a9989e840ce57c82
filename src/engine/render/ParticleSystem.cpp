/*
 * Simulates a set of particles and draws them as sprites. Play starts a cycle; Update moves and
 * expires the living particles, then splits the frame's time over the cycles it touches and turns
 * rate and bursts into counts for Emit, which creates particles at the transform. Draw only reads
 * the result. Stop ends this timed emission, but living particles run on until they expire or
 * Clear removes them.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/random/CosmeticRandom.h"
#include "engine/random/Random.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ViewTransform.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// A system that is not cosmetic draws from the game's own sequence, so its settings affect later
// draws in play.
float Between(bool cosmetic, float low, float high) {
    return cosmetic ? CosmeticRandom::Range(low, high) : Random::Range(low, high);
}

float Pick(bool cosmetic, const ParticleSystem::Range& range) {
    // Equal ends take no draw, so giving a fixed value a real range shifts the sequence.
    return range.min == range.max ? range.min : Between(cosmetic, range.min, range.max);
}

}  // namespace

void ParticleSystem::Play() {
    // Playing again while running does not restart the cycle; after Stop it starts from zero with
    // all bursts due again.
    if (playing_) {
        return;
    }
    playing_ = true;
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    nextBurst_ = 0;
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Awake() {
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::Update() {
    const float dt =
        (useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * playbackSpeed;
    if (dt <= 0.0f) {
        return;
    }
    for (Particle& particle : particles_) {
        particle.age += dt;
        // Velocity changes before position, so the move already uses this frame's gravity.
        particle.velocity += gravity * dt;
        particle.position += particle.velocity * dt;
    }
    // Expiry comes before emission, which makes room under maxParticles and leaves new particles
    // at age 0 until the next Update.
    std::erase_if(particles_,
                  [](const Particle& particle) { return particle.age >= particle.lifetime; });

    auto byTime = [](const Burst& a, const Burst& b) { return a.time < b.time; };
    // nextBurst_ walks the list once per cycle and stops at the first burst not yet due, so the
    // times must ascend.
    if (!std::is_sorted(bursts.begin(), bursts.end(), byTime)) {
        std::stable_sort(bursts.begin(), bursts.end(), byTime);
    }
    // The cycle may end, or wrap around for a looping system, inside this frame: emit what
    // falls before the end, then carry on into the next cycle with what is left.
    float remaining = dt;
    while (playing_ && remaining > 0.0f) {
        // A zero duration would give steps of zero length, and a looping system would never leave
        // this loop.
        float length = std::max(duration, 1e-3f);
        // With length 1, cycle time 0.9 and dt 0.3, the first step is 0.1; the next cycle takes
        // the other 0.2.
        float step = std::clamp(length - cycleTime_, 0.0f, remaining);
        float stepEnd = cycleTime_ + step;
        if (emissionEnabled) {
            // Never owes more than fit at once, whatever the rate.
            emitDebt_ = std::min(emitDebt_ + std::max(0.0f, emissionRate) * step,
                                 static_cast<float>(std::max(0, maxParticles)) + 1.0f);
            // The fraction is carried over: a rate of 10 over 0.25 seconds owes 2.5, so 2 are
            // emitted and 0.5 waits.
            auto whole = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(whole);
            while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= stepEnd) {
                whole += std::max(0, bursts[nextBurst_].count);
                ++nextBurst_;
            }
            Emit(whole);
        } else {
            // Bursts that come due while emission is off are passed over, so they do not all fire
            // when it is turned on.
            while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= stepEnd) {
                ++nextBurst_;
            }
        }
        cycleTime_ = stepEnd;
        remaining -= step;
        if (cycleTime_ >= length) {
            if (!loop) {
                playing_ = false;
                break;
            }
            cycleTime_ = 0.0f;
            nextBurst_ = 0;
        }
    }
}

void ParticleSystem::Emit(int count) {
    // Particles beyond the limit are dropped, not queued for later.
    count = std::min(count, maxParticles - particleCount());
    if (count <= 0) {
        return;
    }
    Mat4 toWorld = transform()->localToWorldMatrix();
    Vec2 origin = toWorld.MultiplyPoint({0, 0, 0}).XY();
    Vec2 heading = toWorld.MultiplyVector({direction.x, direction.y, 0}).XY();
    // A zero heading has no angle, so emission falls back to the positive x axis.
    float baseAngle = heading.SqrLength() > 0.0f ? std::atan2(heading.y, heading.x) : 0.0f;
    for (int i = 0; i < count; ++i) {
        Particle particle;
        particle.position = origin;
        if (shapeRadius > 0.0f) {
            Vec2 offset =
                cosmetic ? CosmeticRandom::insideUnitCircle() : Random::insideUnitCircle();
            // The offset is added in world space, so the transform's scale does not change the
            // radius.
            particle.position += offset * shapeRadius;
        }
        float angle = baseAngle;
        if (spreadDegrees > 0.0f) {
            // The spread applies to each side: 15 covers a fan of 30 degrees.
            angle += Between(cosmetic, -spreadDegrees, spreadDegrees) * Mathf::DEG_TO_RAD;
        }
        float speed = Pick(cosmetic, startSpeed);
        particle.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
        // The lower bound keeps Draw from dividing by a zero lifetime.
        particle.lifetime = std::max(Pick(cosmetic, startLifetime), 1e-3f);
        particle.size = Pick(cosmetic, startSize);
        particle.rotation = Pick(cosmetic, startRotation);
        if (!palette.empty()) {
            // Range excludes its upper end, so the size itself is the right bound.
            auto last = static_cast<int>(palette.size());
            int index = cosmetic ? CosmeticRandom::Range(0, last) : Random::Range(0, last);
            particle.color = palette[static_cast<std::size_t>(index)];
        }
        particles_.push_back(particle);
    }
}

void ParticleSystem::Draw(RenderDevice& device, const ViewTransform& view) const {
    if (texture.empty()) {
        return;
    }
    SpriteDraw sprite;
    sprite.texture = texture;
    for (const Particle& particle : particles_) {
        float life = particle.age / particle.lifetime;
        // With size 2, end factor 0.5 and life 0.5, the factor is 0.75 and the side 1.5 units
        // before conversion to pixels.
        float side =
            particle.size * Mathf::LerpUnclamped(1.0f, endSizeFactor, life) * view.pixelsPerUnit;
        sprite.position = view.WorldToPixel(particle.position);
        sprite.size = {side * aspect, side};
        sprite.angleDegrees =
            alignToVelocity && particle.velocity.SqrLength() > 0.0f
                ? std::atan2(particle.velocity.y, particle.velocity.x) * Mathf::RAD_TO_DEG
                : particle.rotation;
        Color tint = particle.color * startColor;
        // Alpha runs from the full tint to endAlpha times the particle's own alpha; startColor's
        // alpha counts only at the starting end.
        sprite.color = tint.WithAlpha(Mathf::Lerp(tint.a, endAlpha * particle.color.a, life));
        device.DrawSprite(sprite);
    }
}

}  // namespace engine
