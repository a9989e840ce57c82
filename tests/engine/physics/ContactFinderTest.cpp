/*
 * Drives ContactFinder through steps and checks the three lists it gives after each one: pairs
 * that began, stayed and ended. Small hand-made scenes cover moving, removal, layers, input order
 * and faulty input; a long random run then compares the lists with a test of every pair. A finder
 * remembers the pairs of its previous step, so the order of steps matters, and a test that needs a
 * clean start makes its own finder. Lists are compared as text, which makes order and duplicates
 * count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/physics/ContactFinder.h"

namespace engine {
namespace {

using Pair = ContactFinder::Pair;
using Proxy = ContactFinder::Proxy;
using Pairs = std::vector<Pair>;

// The half size applies to both axes, so two default boxes at the same height overlap while their
// centres are at most 1 apart.
Proxy BoxAt(std::uint32_t id, float x, float y, float half = 0.5f, int layer = 0) {
    return {id, layer, TriggerShape::Box({x, y}, {half, half}, 0.0f)};
}

Pairs Copy(std::span<const Pair> pairs) {
    return {pairs.begin(), pairs.end()};
}

// Gives a failure readable pairs such as "(1,2)(2,3)"; an empty list becomes "none" so that it
// doesn't print as a blank.
std::string Text(const Pairs& pairs) {
    std::string text;
    for (const Pair& pair : pairs) {
        text += "(" + std::to_string(pair.idA) + "," + std::to_string(pair.idB) + ")";
    }
    return text.empty() ? "none" : text;
}

class ContactFinderTest : public ::testing::Test {
  protected:
    struct Expected {
        Pairs began;
        Pairs stayed;
        Pairs ended;
    };

    // Each call advances the shared finder by one step, so the expected lists depend on the calls
    // before it. The step text tells which call failed.
    void StepAndExpect(const std::vector<Proxy>& proxies, const Expected& expected,
                       const std::string& step) {
        finder.Step(proxies, layers);
        EXPECT_EQ(Text(Copy(finder.Began())), Text(expected.began)) << step << " began";
        EXPECT_EQ(Text(Copy(finder.Stayed())), Text(expected.stayed)) << step << " stayed";
        EXPECT_EQ(Text(Copy(finder.Ended())), Text(expected.ended)) << step << " ended";
    }

    ContactFinder finder;
    LayerMatrix layers;
};

TEST_F(ContactFinderTest, PairsBeginStayAndEndAsTriggersMove) {
    StepAndExpect({BoxAt(1, 0, 0), BoxAt(2, 0.8f, 0), BoxAt(3, 5, 0)}, {{{1, 2}}, {}, {}}, "first");
    // The third box is now 1.0 from the second, within the two halves of 0.5, but 1.8 from the
    // first, so just one pair is new.
    StepAndExpect({BoxAt(1, 0, 0), BoxAt(2, 0.8f, 0), BoxAt(3, 1.8f, 0)}, {{{2, 3}}, {{1, 2}}, {}},
                  "third arrives");
    StepAndExpect({BoxAt(1, -3, 0), BoxAt(2, 0.8f, 0), BoxAt(3, 1.8f, 0)}, {{}, {{2, 3}}, {{1, 2}}},
                  "first leaves");
    StepAndExpect({BoxAt(1, -3, 0), BoxAt(2, 0.8f, 0), BoxAt(3, 9, 0)}, {{}, {}, {{2, 3}}},
                  "all apart");
    // Nothing moved since the last step: an ended pair must be reported for one step and then be
    // forgotten.
    StepAndExpect({BoxAt(1, -3, 0), BoxAt(2, 0.8f, 0), BoxAt(3, 9, 0)}, {{}, {}, {}}, "still");
}

TEST_F(ContactFinderTest, RemovedTriggerEndsAllItsPairsAndBeginsAgainWhenBack) {
    const std::vector<Proxy> all = {BoxAt(2, 0, 0), BoxAt(5, 0.5f, 0.5f), BoxAt(9, 0.9f, 0)};
    StepAndExpect(all, {{{2, 5}, {2, 9}, {5, 9}}, {}, {}}, "all");
    // Trigger 5 is simply absent from the input. Its pairs must still be reported as ended, though
    // no shape for it is given in this step.
    StepAndExpect({all[0], all[2]}, {{}, {{2, 9}}, {{2, 5}, {5, 9}}}, "5 removed");
    StepAndExpect(all, {{{2, 5}, {5, 9}}, {{2, 9}}, {}}, "5 back");
    StepAndExpect({}, {{}, {}, {{2, 5}, {2, 9}, {5, 9}}}, "none left");
}

TEST_F(ContactFinderTest, OnlyLayersThatTouchInTheMatrixMakePairs) {
    const int fish = 0, bonus = 1, danger = 2, ghost = 3;
    layers.SetTouch(bonus, bonus, false);
    layers.SetTouch(bonus, danger, false);
    layers.TouchNothing(ghost);
    // All six boxes lie on one spot, so layers alone decide. Of 15 possible pairs the ghost
    // removes 5, bonus with bonus 1 and bonus with danger 2 * 2 = 4, which leaves the 5 listed.
    StepAndExpect({BoxAt(1, 0, 0, 1, fish), BoxAt(2, 0, 0, 1, bonus), BoxAt(3, 0, 0, 1, bonus),
                   BoxAt(4, 0, 0, 1, danger), BoxAt(5, 0, 0, 1, danger), BoxAt(6, 0, 0, 1, ghost)},
                  {{{1, 2}, {1, 3}, {1, 4}, {1, 5}, {4, 5}}, {}, {}}, "stacked");
}

// Triggers of very different sizes share many cells; every pair must still come out once,
// and the lists must not depend on the order the triggers are handed in.
TEST_F(ContactFinderTest, ListsAreSortedByIdWhateverTheInputOrder) {
    // The ids include 0, the largest 32-bit value and values just past 16 and 24 bits, so a pair
    // key or sort that drops high bits would mix them up.
    const std::uint32_t ids[] = {0xFFFFFFFFu, 0, 70000, (1u << 24) + 3, 42, 65536, 7};
    std::vector<Proxy> proxies;
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        // The first box reaches 12 units each way and covers the centres of all the others, which
        // stand at x 0.45 to 2.7 with halves of 0.3, 0.7 or 1.1. Its id is the largest, so it must
        // come second in its pairs.
        float half = i == 0 ? 12.0f : 0.3f + 0.4f * static_cast<float>(i % 3);
        proxies.push_back(BoxAt(ids[i], 0.45f * static_cast<float>(i), 0.3f, half));
    }
    Pairs reference;
    for (std::size_t i = 0; i < proxies.size(); ++i) {
        for (std::size_t j = 0; j < proxies.size(); ++j) {
            // Asking for the smaller id first takes each pair once and skips a trigger paired with
            // itself.
            if (proxies[i].id < proxies[j].id &&
                TriggerShape::Overlaps(proxies[i].shape, proxies[j].shape)) {
                reference.push_back({proxies[i].id, proxies[j].id});
            }
        }
    }
    std::sort(reference.begin(), reference.end());
    std::mt19937 random(7);
    for (int order = 0; order < 20; ++order) {
        // A new finder has no earlier pairs, so every touching pair must appear in the began list.
        ContactFinder fresh;
        std::shuffle(proxies.begin(), proxies.end(), random);
        fresh.Step(proxies, layers);
        ASSERT_EQ(Text(Copy(fresh.Began())), Text(reference)) << "order " << order;
    }
}

TEST_F(ContactFinderTest, TriggersWithBadLayersOrRepeatedIdsAreLoggedAndLeftOut) {
    std::vector<std::string> errors;
    Log::SetEchoToStderr(false);
    Log::SetSink([&](Log::Level level, std::string_view text) {
        if (level == Log::Level::Error) {
            errors.emplace_back(text);
        }
    });
    // The trigger with the bad layer 40 lies over trigger 1 and would pair with it if it were
    // kept. The second 7003 at x = 5 would touch trigger 4 at 5.5, so the single expected pair
    // also shows that the first use of a repeated id wins.
    const std::vector<Proxy> proxies = {BoxAt(1, 0, 0),           BoxAt(9001, 0, 0, 1, 40),
                                        BoxAt(9002, 0, 0, 1, -1), BoxAt(7003, 0.5f, 0),
                                        BoxAt(7003, 5, 0),        BoxAt(4, 5.5f, 0)};
    finder.Step(proxies, layers);
    // The second step moves the good pair from began to stayed and gives the finder a chance to
    // log the same faults again.
    finder.Step(proxies, layers);
    // The sink holds a reference to the local errors, so it must be replaced before this test
    // returns.
    Log::SetSink({});
    Log::SetEchoToStderr(true);

    EXPECT_EQ(Text(Copy(finder.Stayed())), Text({{1, 7003}}));
    ASSERT_EQ(errors.size(), 3u) << "each fault is reported once, not every step";
    EXPECT_NE(errors[0].find("trigger 9001 is on layer 40, outside 0..31"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("trigger 9002 is on layer -1"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("trigger id 7003 is given more than once"), std::string::npos)
        << errors[2];
}

// Moving circles and boxes of mixed sizes on four layers, appearing and disappearing, against a
// plain test of every pair.
struct Workload {
    const char* name;
    // Snaps positions, sizes and angles to a coarse lattice so that many shapes touch
    // exactly, edge to edge.
    bool lattice;
};

void PrintTo(const Workload& workload, std::ostream* out) {
    *out << workload.name;
}

class ContactFinderCrossCheck : public ::testing::TestWithParam<Workload> {};

TEST_P(ContactFinderCrossCheck, MatchesEveryPairTestedStepByStep) {
    const bool lattice = GetParam().lattice;
    const int count = 120;
    const float world = 24.0f;
    std::mt19937 random(lattice ? 11 : 12);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Rounds to quarters in the lattice run, so 0.3 becomes 0.25; quarters are exact in binary,
    // which makes edges meet without rounding error.
    auto snap = [&](float v) { return lattice ? std::round(v * 4.0f) / 4.0f : v; };

    // Position, speed and angle live here unsnapped; the proxy keeps its id and layer for the
    // whole run and gets a new shape in each step where it is present.
    struct Mover {
        Proxy proxy;
        bool box;
        float x, y, vx, vy, hx, hy, angle, spin;
        bool present;
    };
    std::vector<Mover> movers;
    for (int i = 0; i < count; ++i) {
        Mover m{};
        // Ids run from 5 to 4408 in steps of 37: all distinct, but not usable as indices.
        m.proxy.id = static_cast<std::uint32_t>(i * 37 + 5);
        m.proxy.layer = static_cast<int>(random() % 4);
        // Every fortieth is a long turning bar (a current, a laser) whose bounds sweep over
        // much of the world.
        bool bar = i % 40 == 0;
        m.box = bar || random() % 3 != 0;
        m.hx = bar ? 40.0f : 0.1f + unit(random);
        m.hy = bar ? 0.5f : 0.1f + unit(random);
        m.x = unit(random) * world;
        m.y = unit(random) * world;
        m.vx = (unit(random) - 0.5f) * 8.0f;
        m.vy = (unit(random) - 0.5f) * 8.0f;
        m.angle = unit(random) * 360.0f;
        m.spin = (unit(random) - 0.5f) * 180.0f;
        m.present = true;
        movers.push_back(m);
    }
    LayerMatrix layers;
    layers.SetTouch(1, 1, false);
    layers.SetTouch(2, 3, false);

    ContactFinder finder;
    Pairs previous;
    std::vector<Proxy> proxies;
    for (int step = 0; step < 2000; ++step) {
        proxies.clear();
        for (Mover& m : movers) {
            const float dt = 0.02f;
            m.x += m.vx * dt;
            m.y += m.vy * dt;
            // Only the speed turns round; the position isn't clamped, so a centre may stand
            // slightly outside 0..24 for a while.
            if (m.x < 0.0f || m.x > world) {
                m.vx = -m.vx;
            }
            if (m.y < 0.0f || m.y > world) {
                m.vy = -m.vy;
            }
            m.angle += m.spin * dt;
            // About one mover in a hundred appears or vanishes per step. A hidden one keeps
            // moving, so it can come back among other neighbours.
            if (unit(random) < 0.01f) {
                m.present = !m.present;
            }
            if (!m.present) {
                continue;
            }
            // Snapping works on a copy. A mover travels at most 4 * 0.02 = 0.08 per step, less
            // than half a lattice cell, so writing the snapped value back would pin it in place.
            Vec2 centre{snap(m.x), snap(m.y)};
            // A half size of 0.1 snaps to 0, so the floor of 0.25 keeps such shapes from
            // collapsing to a line or point.
            float hx = std::max(snap(m.hx), 0.25f);
            float hy = std::max(snap(m.hy), 0.25f);
            // Lattice boxes turn by whole quarters, for instance 130 degrees becomes 90, which
            // keeps their edges along the axes.
            float angle = lattice ? std::round(m.angle / 90.0f) * 90.0f : m.angle;
            m.proxy.shape = m.box ? TriggerShape::Box(centre, {hx, hy}, angle)
                                  : TriggerShape::Circle(centre, hx);
            proxies.push_back(m.proxy);
        }
        // A new order in each step checks that pairs are matched with the previous step by id and
        // not by place in the input.
        std::shuffle(proxies.begin(), proxies.end(), random);
        finder.Step(proxies, layers);

        // Uses the same Overlaps as a judge, so this run checks which pairs are found and how they
        // are tracked, not the shape geometry itself.
        Pairs touching;
        for (const Proxy& a : proxies) {
            for (const Proxy& b : proxies) {
                if (a.id < b.id && layers.Touches(a.layer, b.layer) &&
                    TriggerShape::Overlaps(a.shape, b.shape)) {
                    touching.push_back({a.id, b.id});
                }
            }
        }
        // The set algorithms below need both ranges sorted; previous is the sorted list of the
        // step before, and is empty at first, so all pairs of step 0 began.
        std::sort(touching.begin(), touching.end());
        Pairs began, stayed, ended;
        std::set_difference(touching.begin(), touching.end(), previous.begin(), previous.end(),
                            std::back_inserter(began));
        std::set_intersection(touching.begin(), touching.end(), previous.begin(), previous.end(),
                              std::back_inserter(stayed));
        std::set_difference(previous.begin(), previous.end(), touching.begin(), touching.end(),
                            std::back_inserter(ended));
        // Must come after the three lists are built, since they compare this step with the last
        // one.
        previous = touching;
        ASSERT_EQ(Text(Copy(finder.Began())), Text(began)) << "step " << step;
        ASSERT_EQ(Text(Copy(finder.Stayed())), Text(stayed)) << "step " << step;
        ASSERT_EQ(Text(Copy(finder.Ended())), Text(ended)) << "step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Workloads, ContactFinderCrossCheck,
                         ::testing::Values(Workload{"Free", false}, Workload{"Lattice", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
