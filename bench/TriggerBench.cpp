// Trigger contacts for a school of moving fish-sized boxes, found three ways in one run: our
// ContactFinder, Box2D sensors, and a plain test of every pair. Before any timing, the three are
// run side by side and must agree on which pairs begin and end. Items are boxes handled, one
// per box per fixed step, so items per second compare directly across sizes.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/physics/ContactFinder.h"

namespace {

using engine::ContactFinder;
using engine::TriggerShape;
using Pair = ContactFinder::Pair;

constexpr float STEP_SECONDS = 0.02f;
// The world grows with the school, so each box keeps about the same number of neighbours.
constexpr float AREA_PER_BOX = 8.0f;
constexpr float DEG_TO_RAD = 3.14159265358979323846f / 180.0f;
// Box2D rounds every polygon by this skin, so two of its boxes meet a little before they
// touch; pairs closer than twice the skin may be reported by Box2D alone.
constexpr float BOX2D_SKIN = b2_polygonRadius;
// Steps run before timing so that contacts and buffers are in their steady state.
constexpr int WARM_UP_STEPS = 50;

struct Mover {
    float x, y, vx, vy, hx, hy, angle, spin;
};

class Workload {
  public:
    Workload(int count, std::uint32_t seed) : side(std::sqrt(AREA_PER_BOX * count)) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int i = 0; i < count; ++i) {
            float heading = unit(random) * 360.0f * DEG_TO_RAD;
            float speed = 1.0f + 3.0f * unit(random);
            movers.push_back({unit(random) * side, unit(random) * side, speed * std::cos(heading),
                              speed * std::sin(heading), 0.25f + 0.75f * unit(random),
                              0.25f + 0.75f * unit(random), unit(random) * 360.0f,
                              (unit(random) - 0.5f) * 180.0f});
        }
    }

    // Boxes swim straight, turning slowly, and bounce off the walls.
    void Advance() {
        for (Mover& m : movers) {
            m.x += m.vx * STEP_SECONDS;
            m.y += m.vy * STEP_SECONDS;
            if ((m.x < 0.0f && m.vx < 0.0f) || (m.x > side && m.vx > 0.0f)) {
                m.vx = -m.vx;
            }
            if ((m.y < 0.0f && m.vy < 0.0f) || (m.y > side && m.vy > 0.0f)) {
                m.vy = -m.vy;
            }
            m.angle = std::fmod(m.angle + m.spin * STEP_SECONDS, 360.0f);
        }
    }

    std::span<const Mover> Movers() const { return movers; }

  private:
    float side;
    std::vector<Mover> movers;
};

TriggerShape ShapeOf(const Mover& m, float grow = 0.0f) {
    return TriggerShape::Box({m.x, m.y}, {m.hx + grow, m.hy + grow}, m.angle);
}

void Diff(const std::vector<Pair>& previous, const std::vector<Pair>& current,
          std::vector<Pair>& began, std::vector<Pair>& ended) {
    began.clear();
    ended.clear();
    std::set_difference(current.begin(), current.end(), previous.begin(), previous.end(),
                        std::back_inserter(began));
    std::set_difference(previous.begin(), previous.end(), current.begin(), current.end(),
                        std::back_inserter(ended));
}

class OursRunner {
  public:
    explicit OursRunner(const Workload& workload) : proxies(workload.Movers().size()) {
        for (std::size_t i = 0; i < proxies.size(); ++i) {
            proxies[i].id = static_cast<std::uint32_t>(i);
        }
    }

    void Step(const Workload& workload) {
        std::span<const Mover> movers = workload.Movers();
        for (std::size_t i = 0; i < movers.size(); ++i) {
            proxies[i].shape = ShapeOf(movers[i]);
        }
        finder.Step(proxies, layers);
        begins += finder.Began().size();
    }

    const ContactFinder& Finder() const { return finder; }
    std::size_t begins = 0;

  private:
    std::vector<ContactFinder::Proxy> proxies;
    ContactFinder finder;
    engine::LayerMatrix layers;
};

class NaiveRunner {
  public:
    explicit NaiveRunner(const Workload&) {}

    void Step(const Workload& workload) {
        std::span<const Mover> movers = workload.Movers();
        shapes.clear();
        for (const Mover& m : movers) {
            shapes.push_back(ShapeOf(m));
        }
        previous.swap(current);
        current.clear();
        for (std::uint32_t i = 0; i < shapes.size(); ++i) {
            const TriggerShape::Aabb& a = shapes[i].Bounds();
            for (std::uint32_t j = i + 1; j < shapes.size(); ++j) {
                const TriggerShape::Aabb& b = shapes[j].Bounds();
                if (a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y &&
                    b.min.y <= a.max.y && TriggerShape::Overlaps(shapes[i], shapes[j])) {
                    current.push_back({i, j});
                }
            }
        }
        Diff(previous, current, began, ended);
        begins += began.size();
    }

    std::vector<Pair> began;
    std::vector<Pair> ended;
    std::size_t begins = 0;

  private:
    std::vector<TriggerShape> shapes;
    std::vector<Pair> previous;
    std::vector<Pair> current;
};

class Box2DListener : public b2ContactListener {
  public:
    void BeginContact(b2Contact* contact) override {
        ++begins;
        if (record) {
            touching.insert(PairOf(contact));
        }
    }
    void EndContact(b2Contact* contact) override {
        ++ends;
        if (record) {
            touching.erase(PairOf(contact));
        }
    }

    bool record = false;
    std::size_t begins = 0;
    std::size_t ends = 0;
    std::set<Pair> touching;

  private:
    static Pair PairOf(b2Contact* contact) {
        auto a = static_cast<std::uint32_t>(contact->GetFixtureA()->GetUserData().pointer);
        auto b = static_cast<std::uint32_t>(contact->GetFixtureB()->GetUserData().pointer);
        return {std::min(a, b), std::max(a, b)};
    }
};

// Sensors on dynamic bodies without gravity, placed every step (two kinematic bodies never
// pair up in Box2D). Sleeping is off: a sleeping pair would stop reporting.
class Box2DRunner {
  public:
    Box2DRunner(const Workload& workload, bool record) : world(b2Vec2(0.0f, 0.0f)) {
        listener.record = record;
        world.SetAllowSleeping(false);
        world.SetContinuousPhysics(false);
        world.SetContactListener(&listener);
        std::span<const Mover> movers = workload.Movers();
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const Mover& m = movers[i];
            b2BodyDef bodyDef;
            bodyDef.type = b2_dynamicBody;
            bodyDef.position.Set(m.x, m.y);
            bodyDef.angle = m.angle * DEG_TO_RAD;
            bodyDef.allowSleep = false;
            b2Body* body = world.CreateBody(&bodyDef);
            b2PolygonShape box;
            box.SetAsBox(m.hx, m.hy);
            b2FixtureDef fixtureDef;
            fixtureDef.shape = &box;
            fixtureDef.isSensor = true;
            fixtureDef.density = 1.0f;
            fixtureDef.userData.pointer = i;
            body->CreateFixture(&fixtureDef);
            bodies.push_back(body);
        }
    }

    void Step(const Workload& workload) {
        std::span<const Mover> movers = workload.Movers();
        for (std::size_t i = 0; i < movers.size(); ++i) {
            bodies[i]->SetTransform(b2Vec2(movers[i].x, movers[i].y), movers[i].angle * DEG_TO_RAD);
        }
        world.Step(STEP_SECONDS, 8, 3);
    }

    Box2DListener listener;

  private:
    b2World world;
    std::vector<b2Body*> bodies;
};

struct Agreement {
    bool ok = true;
    std::string message;
};

// The three finders on the same swim. Ours and the plain test share the exact shape test and
// must agree pair for pair. Box2D may add pairs closer than its polygon skin, and nothing else.
Agreement CheckAgreement(int count) {
    const int steps = 300;
    // Testing every pair of ten thousand boxes takes long; a shorter stretch shows the same.
    const int naiveSteps = count > 1000 ? 30 : steps;
    Workload workload(count, 1);
    OursRunner ours(workload);
    NaiveRunner naive(workload);
    Box2DRunner box2d(workload, true);
    std::vector<Pair> oursTouching;
    std::vector<Pair> merged;
    std::size_t skinOnly = 0;
    for (int step = 0; step < steps; ++step) {
        workload.Advance();
        ours.Step(workload);
        box2d.Step(workload);
        const ContactFinder& finder = ours.Finder();
        auto same = [](std::span<const Pair> a, const std::vector<Pair>& b) {
            return std::equal(a.begin(), a.end(), b.begin(), b.end());
        };
        if (step < naiveSteps) {
            naive.Step(workload);
            if (!same(finder.Began(), naive.began) || !same(finder.Ended(), naive.ended)) {
                return {false, "step " + std::to_string(step) + ": ours and the plain test differ"};
            }
        }
        merged.assign(finder.Began().begin(), finder.Began().end());
        merged.insert(merged.end(), finder.Stayed().begin(), finder.Stayed().end());
        std::sort(merged.begin(), merged.end());
        oursTouching.swap(merged);
        for (const Pair& pair : oursTouching) {
            if (!box2d.listener.touching.contains(pair)) {
                return {false, "step " + std::to_string(step) + ": Box2D misses " +
                                   std::to_string(pair.idA) + "-" + std::to_string(pair.idB)};
            }
        }
        std::span<const Mover> movers = workload.Movers();
        for (const Pair& pair : box2d.listener.touching) {
            if (std::binary_search(oursTouching.begin(), oursTouching.end(), pair)) {
                continue;
            }
            // A little slack over the skin for the rounding in Box2D's distance test.
            const float grow = BOX2D_SKIN * 1.1f;
            if (!TriggerShape::Overlaps(ShapeOf(movers[pair.idA], grow),
                                        ShapeOf(movers[pair.idB], grow))) {
                return {false, "step " + std::to_string(step) + ": Box2D alone reports " +
                                   std::to_string(pair.idA) + "-" + std::to_string(pair.idB)};
            }
            ++skinOnly;
        }
    }
    return {true, std::to_string(count) + " boxes, " + std::to_string(steps) +
                      " steps: ours = plain test over " + std::to_string(naiveSteps) +
                      " steps; begins ours " + std::to_string(ours.begins) + ", Box2D " +
                      std::to_string(box2d.listener.begins) + "; pair-steps only Box2D reports " +
                      "(closer than its skin) " + std::to_string(skinOnly)};
}

const Agreement& CheckedAgreement(int count) {
    static std::map<int, Agreement> checked;
    auto found = checked.find(count);
    if (found == checked.end()) {
        found = checked.emplace(count, CheckAgreement(count)).first;
        std::fprintf(stderr, "trigger check %s: %s\n", found->second.ok ? "passed" : "FAILED",
                     found->second.message.c_str());
    }
    return found->second;
}

template <typename Runner, typename... Args>
void RunSteps(benchmark::State& state, Args&&... args) {
    const int count = static_cast<int>(state.range(0));
    const Agreement& agreement = CheckedAgreement(count);
    if (!agreement.ok) {
        state.SkipWithError(agreement.message.c_str());
        return;
    }
    Workload workload(count, 2);
    Runner runner(workload, std::forward<Args>(args)...);
    for (int i = 0; i < WARM_UP_STEPS; ++i) {
        workload.Advance();
        runner.Step(workload);
    }
    for (auto _ : state) {
        workload.Advance();
        runner.Step(workload);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_TriggersOurs(benchmark::State& state) {
    RunSteps<OursRunner>(state);
}
void BM_TriggersBox2D(benchmark::State& state) {
    RunSteps<Box2DRunner>(state, false);
}
void BM_TriggersNaive(benchmark::State& state) {
    RunSteps<NaiveRunner>(state);
}

BENCHMARK(BM_TriggersOurs)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggersBox2D)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggersNaive)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
