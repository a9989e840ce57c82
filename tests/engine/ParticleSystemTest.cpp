/*
 * Drives a ParticleSystem frame by frame and checks how many particles are out, how they look and
 * fly, and which clock and random sequence feed them. Emitter builds a quiet system, the test sets
 * the fields it cares about, Play starts the cycle and Tick runs the frames. Counts come from the
 * system itself, while positions, sizes and colours are read through Drawn, which paints into a
 * recording device. A burst particle is born at the end of its frame and first ages in the next,
 * so a test wanting two frames of flight runs three.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ViewTransform.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

namespace {

using engine::ParticleSystem;
using engine::SpriteDraw;
using engine::Vec2;

// Keeps every sprite it is asked to draw.
class RecordingDevice : public engine::RenderDevice {
  public:
    engine::PixelRect area() const override { return {0, 0, 100, 100}; }
    void Clear(const engine::PixelRect&, const engine::Color&) override {}
    void SetClip(const engine::PixelRect&) override {}
    void DrawSprite(const SpriteDraw& sprite) override {
        sprites.push_back(sprite);
        textures.emplace_back(sprite.texture);
    }
    void DrawText(const engine::TextDraw&) override {}

    std::vector<SpriteDraw> sprites;
    std::vector<std::string> textures;
};

// Frames of exactly 1/8 s keep emission counts free of rounding.
class ParticleSystemTest : public testing_support::EngineTest {
  protected:
    // 0.125 is a power of two, so sums of frames are exact in binary and a rate of 8 gives exactly
    // 8 * 0.125 = 1 particle per frame.
    static constexpr double TICK = 0.125;

    // Starts with no rate and no speed, so particles appear or move only as far as a test asks.
    // The lifetime of 10 s outlasts the runs here, which keeps deaths out of the counts unless a
    // test shortens it.
    ParticleSystem& Emitter(engine::Vec3 at = {0, 0, 0}) {
        engine::GameObject* object = engine::GameObject::Create("Bubbles");
        object->transform().SetPosition(at);
        auto& particles = object->AddComponent<ParticleSystem>();
        particles.texture = "fx/bubble.svg";
        particles.startLifetime = {10, 10};
        particles.emissionRate = 0;
        particles.startSpeed = {0, 0};
        return particles;
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime.Frame(TICK);
        }
    }

    // World positions map to pixels one to one.
    std::vector<SpriteDraw> Drawn(const ParticleSystem& particles) {
        RecordingDevice device;
        engine::ViewTransform view;
        view.pixelsPerUnit = 1.0f;
        particles.Draw(device, view);
        return device.sprites;
    }
};

TEST_F(ParticleSystemTest, RateEmitsEvenlyForOneCycleThenStops) {
    ParticleSystem& particles = Emitter();
    particles.emissionRate = 8;
    particles.duration = 1.0f;
    particles.Play();
    Tick(4);
    EXPECT_EQ(particles.particleCount(), 4);
    Tick(4);
    EXPECT_EQ(particles.particleCount(), 8);
    // Eight frames make up the full second of the cycle. Playing ends there although the eight
    // particles are still alive.
    EXPECT_FALSE(particles.isPlaying());
    Tick(4);
    EXPECT_EQ(particles.particleCount(), 8) << "no more after the cycle";
}

TEST_F(ParticleSystemTest, LoopingRepeatsItsBurstsEveryCycle) {
    ParticleSystem& particles = Emitter();
    particles.loop = true;
    particles.duration = 0.5f;
    // Listed out of time order on purpose: the burst at 0 must still fire first, giving 5 after
    // one frame and 5 + 3 = 8 after the cycle of four.
    particles.bursts = {{0.25f, 3}, {0.0f, 5}};
    particles.Play();
    Tick(1);
    EXPECT_EQ(particles.particleCount(), 5);
    Tick(3);
    // The fourth frame ends exactly on the cycle boundary, and the next cycle's burst at 0 has not
    // fired yet; otherwise this would be 13.
    EXPECT_EQ(particles.particleCount(), 8);
    Tick(4);
    EXPECT_EQ(particles.particleCount(), 16);
    EXPECT_TRUE(particles.isPlaying());
}

TEST_F(ParticleSystemTest, EmissionSwitchStopAndClear) {
    ParticleSystem& particles = Emitter();
    particles.loop = true;
    particles.emissionRate = 8;
    particles.bursts = {{0.0f, 4}};
    particles.emissionEnabled = false;
    particles.Play();
    Tick(4);
    EXPECT_EQ(particles.particleCount(), 0);
    EXPECT_FALSE(particles.isEmitting());

    particles.emissionEnabled = true;
    Tick(2);
    // Two frames at one particle each. The burst at time 0 passed while emission was off and is
    // not made up for, nor is the missed rate.
    EXPECT_EQ(particles.particleCount(), 2);
    particles.Stop();
    Tick(2);
    EXPECT_EQ(particles.particleCount(), 2) << "stopping keeps what is out";
    particles.Clear();
    EXPECT_EQ(particles.particleCount(), 0);
    particles.Play();
    Tick(1);
    // Burst of 4 plus one particle from the rate.
    EXPECT_EQ(particles.particleCount(), 5) << "a new play starts the cycle over, burst first";
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem& particles = Emitter();
    particles.startLifetime = {0.5f, 0.5f};
    particles.bursts = {{0.0f, 3}};
    particles.Play();
    // Born at the end of the first frame, the particles are 3 * 0.125 = 0.375 s old here. The next
    // frame brings them to 0.5 s, and reaching the lifetime is enough to die.
    Tick(4);
    EXPECT_EQ(particles.particleCount(), 3);
    Tick(1);
    EXPECT_EQ(particles.particleCount(), 0);
}

TEST_F(ParticleSystemTest, NeverMoreThanTheMaximum) {
    ParticleSystem& particles = Emitter();
    particles.maxParticles = 6;
    particles.bursts = {{0.0f, 50}};
    particles.Play();
    Tick(1);
    // The burst is cut to what fits, not dropped as a whole.
    EXPECT_EQ(particles.particleCount(), 6);
}

TEST_F(ParticleSystemTest, SizeAndAlphaFollowTheParticlesAge) {
    ParticleSystem& particles = Emitter();
    particles.startLifetime = {1, 1};
    particles.startSize = {2, 2};
    particles.endSizeFactor = 3.0f;
    particles.startColor = {1, 0.5f, 0, 0.8f};
    particles.endAlpha = 0.0f;
    particles.bursts = {{0.0f, 1}};
    particles.Play();
    Tick(1);  // born at the end of this frame
    Tick(4);  // half its life
    std::vector<SpriteDraw> drawn = Drawn(particles);
    ASSERT_EQ(drawn.size(), 1u);
    // At half life the size factor is midway between 1 and 3, so 2 * 2 = 4. Alpha is midway from
    // 0.8 to 0, and green keeps its start value.
    EXPECT_FLOAT_EQ(drawn[0].size.x, 4.0f);
    EXPECT_FLOAT_EQ(drawn[0].color.a, 0.4f);
    EXPECT_FLOAT_EQ(drawn[0].color.g, 0.5f);
    EXPECT_EQ(drawn[0].texture, "fx/bubble.svg");
}

TEST_F(ParticleSystemTest, ParticlesLiveInTheWorldAndFallWithGravity) {
    ParticleSystem& particles = Emitter({5, 5, 0});
    particles.gravity = {0, -8};
    particles.bursts = {{0.0f, 1}};
    particles.Play();
    Tick(1);
    // The particle was born at (5, 5) and must not follow; its x is checked against 5 below.
    particles.transform()->SetPosition({-20, 0, 0});  // the emitter moves away
    Tick(1);
    float first = Drawn(particles)[0].position.y;
    Tick(1);
    float second = Drawn(particles)[0].position.y;
    EXPECT_FLOAT_EQ(Drawn(particles)[0].position.x, 5.0f);
    EXPECT_LT(first, 5.0f);
    // Compares the drop of one frame with the drop before it rather than exact heights, so the
    // test does not depend on how the motion is integrated.
    EXPECT_LT(second - first, first - 5.0f) << "falls faster and faster";
}

TEST_F(ParticleSystemTest, DirectionAndSpeedSetTheFlight) {
    ParticleSystem& particles = Emitter();
    particles.direction = {1, 0};
    particles.spreadDegrees = 0;
    particles.startSpeed = {8, 8};
    particles.bursts = {{0.0f, 1}};
    particles.Play();
    Tick(3);  // two frames of flight
    SpriteDraw drawn = Drawn(particles).at(0);
    // Two frames at speed 8 cover 8 * 0.25 = 2 units. With no spread, all of it goes along x.
    EXPECT_NEAR(drawn.position.x, 2.0f, 1e-4f);
    EXPECT_NEAR(drawn.position.y, 0.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    // Seeds the generator before building the emitter, then flattens each drawn particle into x, y
    // and size, so two runs can be compared as plain vectors.
    auto run = [&](std::uint64_t seed) {
        engine::Random::InitState(seed);
        ParticleSystem& particles = Emitter();
        particles.shapeRadius = 1.0f;
        particles.startSpeed = {0.5f, 2.0f};
        particles.startSize = {0.1f, 0.4f};
        particles.bursts = {{0.0f, 10}};
        particles.Play();
        Tick(3);
        std::vector<float> numbers;
        for (const SpriteDraw& sprite : Drawn(particles)) {
            numbers.insert(numbers.end(), {sprite.position.x, sprite.position.y, sprite.size.x});
        }
        // Destruction waits for the end of a frame, so this emitter is still present in the next
        // run's first Tick. Drawn reads only the system passed to it, which keeps the two runs
        // apart.
        engine::Object::Destroy(particles.gameObject());
        return numbers;
    };
    std::vector<float> first = run(7);
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

TEST_F(ParticleSystemTest, GameTimeOrRealTime) {
    // A scale of 0 stops game time while frames go on, so only the system on unscaled time emits
    // its one particle per frame.
    engine::Time::SetTimeScale(0.0f);
    ParticleSystem& paused = Emitter();
    paused.emissionRate = 8;
    paused.Play();
    ParticleSystem& menu = Emitter();
    menu.emissionRate = 8;
    menu.useUnscaledTime = true;
    menu.Play();
    Tick(2);
    EXPECT_EQ(paused.particleCount(), 0);
    EXPECT_EQ(menu.particleCount(), 2);
}

// A system at a quarter of the pace flies a quarter as far, ages a quarter as fast and emits a
// quarter as much.
TEST_F(ParticleSystemTest, ItsOwnPaceSlowsFlightAgeingAndEmission) {
    auto flown = [&](float pace) {
        ParticleSystem& particles = Emitter();
        particles.direction = {1, 0};
        particles.spreadDegrees = 0;
        particles.startSpeed = {8, 8};
        particles.startLifetime = {1, 1};
        particles.bursts = {{0.0f, 1}};
        particles.playbackSpeed = pace;
        particles.Play();
        // One frame for the birth and four of flight: 0.5 s at speed 8 gives 4 units, or 1 unit at
        // a quarter of the pace.
        Tick(5);
        const float x = Drawn(particles).at(0).position.x;
        // After eight frames of ageing the particle is 1 s old at full pace and dies, but only
        // 0.25 s old at a quarter.
        Tick(4);
        const int alive = particles.particleCount();
        engine::Object::Destroy(particles.gameObject());
        return std::pair{x, alive};
    };
    EXPECT_NEAR(flown(1.0f).first, 4.0f, 1e-4f);
    EXPECT_EQ(flown(1.0f).second, 0);
    EXPECT_NEAR(flown(0.25f).first, 1.0f, 1e-4f);
    EXPECT_EQ(flown(0.25f).second, 1) << "a second and an eighth of play is not its lifetime";

    ParticleSystem& slow = Emitter();
    slow.emissionRate = 8;
    slow.playbackSpeed = 0.25f;
    slow.Play();
    Tick(8);
    // Eight frames at a quarter of the pace are 0.25 s of play, and 0.25 * 8 = 2.
    EXPECT_EQ(slow.particleCount(), 2);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsByItself) {
    engine::GameObject* object = engine::GameObject::Create("Sparkles");
    // On an active object Awake would run inside AddComponent, before playOnAwake could be set.
    object->SetActive(false);
    auto& particles = object->AddComponent<ParticleSystem>();
    particles.playOnAwake = true;
    particles.emissionRate = 8;
    EXPECT_FALSE(particles.isPlaying());
    object->SetActive(true);
    EXPECT_TRUE(particles.isPlaying());
    Tick(1);
    EXPECT_EQ(particles.particleCount(), 1);
}

}  // namespace

namespace {

// A cosmetic system scatters its particles with the cosmetic random and leaves the game's
// seeded sequence exactly where it was; an ordinary one draws from it (which shows the check
// can tell the two apart).
class CosmeticParticleTest : public ParticleSystemTest,
                             public ::testing::WithParamInterface<bool> {};

TEST_P(CosmeticParticleTest, OnlyOrdinarySystemsDrawFromTheSeededRandom) {
    const bool cosmetic = GetParam();
    engine::Random::InitState(42);
    // The first value after seeding serves as the reference: reading it again later means nothing
    // was drawn in between.
    const float untouched = engine::Random::value();

    engine::Random::InitState(42);
    ParticleSystem& particles = Emitter();
    particles.cosmetic = cosmetic;
    particles.bursts = {{0.0f, 12}};
    // Speed, size, position and colour are all given room to vary, so each is a chance for a
    // cosmetic system to touch the seeded sequence by mistake.
    particles.startSpeed = {1, 3};
    particles.startSize = {0.1f, 0.3f};
    particles.shapeRadius = 0.5f;
    particles.palette = {engine::Color{1, 0, 0, 1}, engine::Color{0, 0, 1, 1}};
    particles.Play();
    Tick();
    // Without this the cosmetic case would also pass if nothing had been emitted.
    ASSERT_EQ(particles.particleCount(), 12);
    if (cosmetic) {
        EXPECT_EQ(engine::Random::value(), untouched);
    } else {
        EXPECT_NE(engine::Random::value(), untouched);
    }
}

// Runs the test once with false and once with true, and the lambda turns the flag into a readable
// test name.
INSTANTIATE_TEST_SUITE_P(Both, CosmeticParticleTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Cosmetic" : "Ordinary"; });

}  // namespace
